#pragma once

// WatershedPage: the Watershed tab of the main window (frmMain's page
// fraEditor_4), the project's element network as a diagram in which the
// network is edited. Every edit is written into the project at once (an
// element added, a link drawn, an element moved, duplicated or removed, an
// editor closed), so the page writes nothing at commit time; the diagram
// keeps no network of its own and is drawn anew whenever the page is
// handed another project. NetworkEdit decides every link rule and every
// change of an edit (a new or copied element, a removal with its question,
// the rename after an editor); the page applies its plans.
//
// Controls: the tool bar tbSchematic (Select and the six element tools),
// the diagram afSchema, the zoom slider sldrZoom with its label "&Zoom",
// cmdPrintDiagram "&Print", cmdHelp_5 "&Help", and the popup mnuPopup with
// mnuPopProperties, mnuPopDuplicateElement and mnuPopRemove.
//
// The mouse on the diagram: with an element tool a click on empty canvas
// adds an element; a drag from a node with Shift held links it to the node
// it is released on; a plain drag moves a node; a double click or
// Alt+Enter opens the selected element's editor; Delete removes the
// selection; the right button opens the popup.
//
// Each edit's writes go into the project through the program's guard of
// model writes (shared::ModelWrite), all or nothing: a write the project
// refuses (a file written without a member the edit needs) takes back
// whatever the edit wrote before the refusal, so the project is as it was,
// shows the two-part box "Velmora is unable to store the changes in the
// project.", and the diagram is drawn anew from the project, so that the
// diagram and the project never part.
//
// Editors open through GuiServices::editors, owned by the window that holds
// the page; message boxes are owned by it too. Tool buttons, Print, the
// popup's entries and the keys first run the host's field gate.

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "app/services/gui_services.h"

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QPushButton;
class QSlider;

namespace velmora::gui {
class DiagramLink;
class DiagramNode;
class DiagramView;
class ToolPalette;
struct DiagramPageLine;
}  // namespace velmora::gui

namespace velmora::model {
class BasinProject;
class Element;
class Elements;
}  // namespace velmora::model

namespace velmora::shell {

struct DownstreamChange;
struct NewElementPlan;
struct RemovalPlan;
class WatershedPageHost;

class WatershedPage : public QWidget {
  Q_OBJECT

 public:
  // The zoom slider's range and start, in percent.
  static constexpr int kZoomMinimum = 25;
  static constexpr int kZoomMaximum = 400;
  static constexpr int kZoomStart = 100;

  // `services` and `host` must outlive the page.
  WatershedPage(gui::GuiServices& services, WatershedPageHost& host, QWidget* parent = nullptr);
  ~WatershedPage() override;

  // The main window's Project set: keeps the project and draws its network
  // and retrieval links anew. A null project changes nothing.
  void setProject(const std::shared_ptr<model::BasinProject>& project);
  const std::shared_ptr<model::BasinProject>& project() const { return project_; }

  // Filling the page each time its tab is shown: the project, when it is
  // not the one drawn, is taken as by setProject; then "Select" is pressed,
  // and under the Nolte method the Channel, Storage, Diversion and
  // Retrieval tools are disabled (enabled otherwise).
  void populate(const std::shared_ptr<model::BasinProject>& project);
  // Writes nothing: every edit of the diagram is already in the project.
  void commit(const std::shared_ptr<model::BasinProject>& project);
  // Writes the place of each element that the file places nowhere and the
  // diagram laid out as the network runs (NetworkDrawing), as a save of the changed
  // project keeps it; moving the node writes its place too. False when
  // the project refused the write (the box shown, nothing written).
  bool writeDrawnPlaces();

  // The element type of the chosen tool; 0 in select mode.
  int ToolElemType() const { return toolElemType_; }
  gui::DiagramView& diagram() { return *afSchema_; }
  // cmdHelp_5: the window exempts it from its field rules.
  QPushButton* helpButton() const { return cmdHelp_; }

  // The operations on the diagram, as the events, keys and popup run them.
  void AddElementForNewNode(gui::DiagramNode* node);
  void ConnectElements(gui::DiagramLink* link);
  void EditSelectedElement();
  void DuplicateSelectedElement();
  void DeleteSelection();
  void RemoveSelectedElement();
  void ShowDiagramPopup(const QPoint& viewPos);
  QString ShowNodeTooltip(const gui::DiagramNode& node) const;
  void SetNewNodeDefaults(int type);
  // "&Print": the print dialog, then the diagram printed with the project
  // title and the page line, its background white and its retrieval links
  // in the print style for the time of printing.
  void printDiagram();

 protected:
  // Prints the diagram as it stands; false when it could not be printed.
  virtual bool printOnPrinter(gui::DiagramView& view, QPrinter& printer, const QString& title,
                              const gui::DiagramPageLine& pageLine);

 private:
  std::shared_ptr<model::Elements> elements() const;
  std::shared_ptr<model::Element> elementOf(const gui::DiagramNode* node) const;
  QWidget* owner();
  void drawProject();
  void toolPressed(const QString& key);
  void applyTool(const QString& key);
  void nodesMoved(const QList<gui::DiagramNode*>& nodes);
  void keyPressed(int key, Qt::KeyboardModifiers modifiers);
  void removeNode(gui::DiagramNode* node);
  void removeFlowLinks(const QString& origin, const QString& destination, const gui::DiagramLink* keep);
  // The Downstream_ID changes of a plan, in order (throws what the model
  // raises).
  void setDownstream(const std::vector<DownstreamChange>& changes);
  // Runs an edit's writes through the guard; false when the project
  // refused one (nothing written, the box shown, the diagram drawn anew).
  bool write(const std::function<void()>& writes);
  // Removes the selected node and applies the removal plan of its element.
  void removeSelectedNode(const RemovalPlan& plan);
  // The beep and the box of a new element that is not added.
  void tellRefusal(const NewElementPlan& plan);

  gui::GuiServices& services_;
  WatershedPageHost& host_;
  std::shared_ptr<model::BasinProject> project_;
  int toolElemType_ = 0;
  QString toolKey_;

  gui::ToolPalette* tbSchematic_;
  gui::DiagramView* afSchema_;
  QLabel* lblZoom_;
  QSlider* sldrZoom_;
  QPushButton* cmdPrintDiagram_;
  QPushButton* cmdHelp_;
  QMenu* mnuPopup_;
  QAction* mnuPopProperties_;
  QAction* mnuPopDuplicateElement_;
  QAction* mnuPopRemove_;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace velmora::shell
