/*
 * Shows a project's element network as an editable diagram and keeps the diagram and the project's
 * elements in step. The tool palette chooses either selecting or adding elements of one type. Each
 * added node, link, move, edit, copy or deletion in the view is turned into a plan by NetworkEdit
 * and applied through write(), which runs it under ModelWrite::guarded and redraws the whole
 * project when the write is refused. A node is tied to its element only by its key, the element's
 * ID, which elementOf looks up again on every use. Most user actions go ahead only when the host's
 * checkFocused() agrees.
 */
#include "app/shell/watershed/watershed_page.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "app/shared/help_contexts.h"
#include "app/shared/rules/model_write.h"
#include "app/shared/rules/read_tolerant.h"
#include "app/shared/show_help_topic.h"
#include "app/shell/rules/network_edit.h"
#include "app/shell/rules/node_tooltip.h"
#include "app/shell/rules/print_page_line.h"
#include "app/shell/watershed/network_drawing.h"
#include "app/shell/watershed/watershed_page_host.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/elements.h"
#include "platform/qt/diagram/diagram_link.h"
#include "platform/qt/diagram/diagram_node.h"
#include "platform/qt/diagram/diagram_printer.h"
#include "platform/qt/diagram/diagram_view.h"
#include "platform/qt/icon_set.h"
#include "platform/qt/tool_palette.h"

namespace velmora::shell {

namespace {

// Key of the one tool that selects instead of adding nodes; applyTool tells it from the others by
// this text.
constexpr const char* kSelect = "Select";
// The tools that add elements of the county method alone.
const char* const kCountyOnlyTools[] = {"Channel", "Storage", "Diversion", "Retrieval"};

QString qText(const std::string& text) { return QString::fromStdString(text); }

// The node's corner, in whole twips, as the element's place.
void writePlace(model::Element& element, const gui::DiagramNode& node) {
  element.x_loc(core::Value(static_cast<std::int32_t>(node.left())));
  element.y_loc(core::Value(static_cast<std::int32_t>(node.top())));
}

}  // namespace

// Builds the widgets and connects their signals, then presses Select with the palette's signals
// blocked, so toolPressed and its focus check do not run, and applies that tool directly.
WatershedPage::WatershedPage(gui::GuiServices& services, WatershedPageHost& host, QWidget* parent)
    : QWidget(parent), services_(services), host_(host) {
  setObjectName("WatershedPage");
  setProperty("helpContext", shared::HelpContexts::kWatershedTab);

  tbSchematic_ = new gui::ToolPalette(this);
  tbSchematic_->setObjectName("tbSchematic");
  // The first argument is the tool's key; the keys Channel, Storage, Diversion and Retrieval must
  // match kCountyOnlyTools for populate to switch them on and off.
  tbSchematic_->addButton(kSelect, "Select or move elements or links", "Select");
  tbSchematic_->addButton("Subbasin", "Subwatershed", "Subarea");
  tbSchematic_->addButton("Channel", "Routing", "Channel");
  tbSchematic_->addButton("Storage", "Detention", "Storage");
  tbSchematic_->addButton("Diversion", "Simple diversion", "Diversion");
  tbSchematic_->addButton("Junction", "Junction", "Combine");
  tbSchematic_->addButton("Retrieval", "Hydrograph Input or Retrieval", "Retrieval");

  afSchema_ = new gui::DiagramView(this);
  afSchema_->setObjectName("afSchema");
  afSchema_->setAddingCursor(gui::IconSet::pencilCursor());
  afSchema_->setToolTipProvider([this](const gui::DiagramNode& node) { return ShowNodeTooltip(node); });

  sldrZoom_ = new QSlider(Qt::Horizontal, this);
  sldrZoom_->setObjectName("sldrZoom");
  sldrZoom_->setRange(kZoomMinimum, kZoomMaximum);
  sldrZoom_->setSingleStep(5);
  sldrZoom_->setPageStep(25);
  sldrZoom_->setValue(kZoomStart);
  lblZoom_ = new QLabel("&Zoom", this);
  lblZoom_->setObjectName("lblZoom");
  lblZoom_->setBuddy(sldrZoom_);
  cmdPrintDiagram_ = new QPushButton("&Print", this);
  cmdPrintDiagram_->setObjectName("cmdPrintDiagram");
  cmdHelp_ = new QPushButton("&Help", this);
  cmdHelp_->setObjectName("cmdHelp_5");

  mnuPopup_ = new QMenu(this);
  mnuPopup_->setObjectName("mnuPopup");
  // The three actions start without text; ShowDiagramPopup names them after the selected element
  // each time the menu opens.
  mnuPopProperties_ = mnuPopup_->addAction(QString());
  mnuPopProperties_->setObjectName("mnuPopProperties");
  mnuPopDuplicateElement_ = mnuPopup_->addAction(QString());
  mnuPopDuplicateElement_->setObjectName("mnuPopDuplicateElement");
  mnuPopRemove_ = mnuPopup_->addAction(QString());
  mnuPopRemove_->setObjectName("mnuPopRemove");

  auto* controls = new QHBoxLayout;
  controls->addWidget(lblZoom_);
  controls->addWidget(sldrZoom_, 1);
  controls->addStretch(1);
  controls->addWidget(cmdPrintDiagram_);
  controls->addWidget(cmdHelp_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tbSchematic_);
  layout->addWidget(afSchema_, 1);
  layout->addLayout(controls);

  connect(tbSchematic_, &gui::ToolPalette::buttonPressed, this, &WatershedPage::toolPressed);
  connect(afSchema_, &gui::DiagramView::nodeAdded, this, &WatershedPage::AddElementForNewNode);
  // A new link is handled only while the view reports a selected link; otherwise it stays
  // unhandled.
  connect(afSchema_, &gui::DiagramView::linkAdded, this, [this](gui::DiagramLink* link) {
    if (afSchema_->selectedLink() != nullptr) ConnectElements(link);
  });
  connect(afSchema_, &gui::DiagramView::nodesMoved, this, &WatershedPage::nodesMoved);
  connect(afSchema_, &gui::DiagramView::doubleClicked, this, [this] {
    if (afSchema_->selectedNode() != nullptr) EditSelectedElement();
  });
  connect(afSchema_, &gui::DiagramView::contextMenuRequested, this, &WatershedPage::ShowDiagramPopup);
  connect(afSchema_, &gui::DiagramView::keyPressed, this, &WatershedPage::keyPressed);
  // The slider value goes straight to the view as its zoom, from kZoomMinimum to kZoomMaximum in
  // steps of 5, or 25 per page.
  connect(sldrZoom_, &QSlider::valueChanged, afSchema_, &gui::DiagramView::setZoom);
  connect(cmdPrintDiagram_, &QPushButton::clicked, this, &WatershedPage::printDiagram);
  connect(cmdHelp_, &QPushButton::clicked, this,
          [this] { shared::ShowHelpTopic(services_.help, shared::HelpContexts::kWatershedTab); });
  // Each menu action checks focus again, since the selection may have changed while the menu was
  // open.
  connect(mnuPopProperties_, &QAction::triggered, this, [this] {
    if (host_.checkFocused() && afSchema_->selectedNode() != nullptr) EditSelectedElement();
  });
  connect(mnuPopDuplicateElement_, &QAction::triggered, this, [this] {
    if (host_.checkFocused()) DuplicateSelectedElement();
  });
  connect(mnuPopRemove_, &QAction::triggered, this, [this] {
    if (host_.checkFocused()) DeleteSelection();
  });

  {
    const QSignalBlocker quiet(tbSchematic_);
    tbSchematic_->press(kSelect);
  }
  applyTool(kSelect);
}

WatershedPage::~WatershedPage() = default;

// A null project is ignored, so the page keeps drawing the one it had.
void WatershedPage::setProject(const std::shared_ptr<model::BasinProject>& project) {
  if (!project) return;
  project_ = project;
  drawProject();
}

// Swaps the project only when a different one is given, resets the tool to Select, and disables
// the county-only tools when ReadTolerant reports the Nolte method; with no project every tool
// stays enabled.
void WatershedPage::populate(const std::shared_ptr<model::BasinProject>& project) {
  if (project && project != project_) setProject(project);
  {
    const QSignalBlocker quiet(tbSchematic_);
    tbSchematic_->press(kSelect);
  }
  applyTool(kSelect);
  const bool nolte = project_ && shared::ReadTolerant::isNolteMethod(*project_);
  for (const char* key : kCountyOnlyTools) tbSchematic_->setButtonEnabled(key, !nolte);
}

// Nothing is held back for this call: every diagram change is written to the project as it
// happens.
void WatershedPage::commit(const std::shared_ptr<model::BasinProject>& /*project*/) {}

// Collects the nodes whose element has no stored place and writes all their drawn corners in one
// guarded write. Returns true when none lacked a place or the write went through, and false when
// there is no project or the write was refused.
bool WatershedPage::writeDrawnPlaces() {
  std::vector<std::pair<std::shared_ptr<model::Element>, const gui::DiagramNode*>> unplaced;
  for (const gui::DiagramNode* node : afSchema_->nodes()) {
    const std::shared_ptr<model::Element> element = elementOf(node);
    if (element && NetworkDrawing::lacksPlace(*element)) unplaced.emplace_back(element, node);
  }
  if (unplaced.empty()) return true;
  return write([&] {
    for (const auto& [element, node] : unplaced) writePlace(*element, *node);
  });
}

// With no element network the view is just cleared; otherwise the network is drawn and its
// retrieval links are drawn after it.
void WatershedPage::drawProject() {
  const std::shared_ptr<model::Elements> network = elements();
  if (!network) {
    afSchema_->clear();
    return;
  }
  NetworkDrawing::DrawNetwork(*afSchema_, *network, services_.messages);
  NetworkDrawing::DrawRetrievalLinks(*afSchema_, *network);
}

std::shared_ptr<model::Elements> WatershedPage::elements() const {
  if (!project_) return nullptr;
  // Null both when no project is set and when orNone yields no result for the project's elements.
  return shared::ReadTolerant::orNone([&] { return project_->Elements(); });
}

std::shared_ptr<model::Element> WatershedPage::elementOf(const gui::DiagramNode* node) const {
  const std::shared_ptr<model::Elements> network = elements();
  // A null node, a missing network or an empty key gives null; otherwise the key is looked up,
  // which can still find nothing.
  if (node == nullptr || !network || node->key().isEmpty()) return nullptr;
  return network->item(node->key().toStdString());
}

// The top-level window serves as parent for every dialog and message box this page shows.
QWidget* WatershedPage::owner() { return window(); }

// A press is applied only when the host confirms focus.
void WatershedPage::toolPressed(const QString& key) {
  if (!host_.checkFocused()) {
    // The press is dropped: the tool chosen before stays pressed.
    if (auto* previous = tbSchematic_->findChild<QAction*>(toolKey_)) previous->setChecked(true);
    return;
  }
  applyTool(key);
}

// Records the key as toolKey_. Select turns off adding and sets type 0; any other key turns adding
// on, gets its element type from NetworkEdit and styles new nodes to match.
void WatershedPage::applyTool(const QString& key) {
  toolKey_ = key;
  if (key == QLatin1String(kSelect)) {
    afSchema_->setAddingNodes(false);
    toolElemType_ = 0;
    return;
  }
  afSchema_->setAddingNodes(true);
  // Also passes whether this key is the palette's pressed button.
  toolElemType_ = NetworkEdit::ToolButtonElemType(key, tbSchematic_->pressedKey() == key, services_.messages);
  SetNewNodeDefaults(toolElemType_);
}

// Uses NetworkEdit's shape for the type and NetworkDrawing's fill and line colours, so a node the
// user draws looks like one drawn from the project.
void WatershedPage::SetNewNodeDefaults(int type) {
  afSchema_->setNewNodeStyle(static_cast<gui::NodeShape>(NetworkEdit::ElemTypeNodeShape(type, services_.messages)),
                             NetworkDrawing::NodeFillColor(type), NetworkDrawing::NodeLineColor(type));
}

// The node is deleted by selecting it and deleting the view's selection.
void WatershedPage::removeNode(gui::DiagramNode* node) {
  node->setSelected(true);
  afSchema_->deleteSelection();
}

// Gets an addition plan for the current tool's type. With no plan ID, or no network, the new node
// is removed and the refusal reported. Otherwise it adds the element and stores the node's corner
// in one write, then keys the node and opens the element's editor.
void WatershedPage::AddElementForNewNode(gui::DiagramNode* node) {
  if (node == nullptr) return;
  const std::shared_ptr<model::Elements> network = elements();
  const NewElementPlan plan = network ? NetworkEdit::addition(*network, toolElemType_) : NewElementPlan{};
  if (!plan.id) {
    // A node stands for an element: without one to add it cannot stay.
    removeNode(node);
    tellRefusal(plan);
    return;
  }
  NetworkDrawing::SetNodeIcon(node, plan.type, services_.messages);
  std::shared_ptr<model::Element> element;
  const bool added = write([&] {
    element = network->Add(plan.id->toStdString(), static_cast<model::ElemTypes>(plan.type));
    writePlace(*element, *node);
  });
  if (!added) return;  // the redrawing took the node
  // The key comes from the element's own ID as the model stored it, not from the plan.
  node->setKey(qText(element->Elem_ID()));
  EditSelectedElement();
}

// Recolours the link as a flow link and asks NetworkEdit whether it may stay. Refused links are
// removed from the view. Kept links have their downstream changes written first; only after that
// write succeeds are the older drawn flow links the plan names removed.
void WatershedPage::ConnectElements(gui::DiagramLink* link) {
  if (link == nullptr) return;
  link->setLineColour(NetworkDrawing::flowLinkColour());
  const std::shared_ptr<model::Elements> network = elements();
  const LinkPlan plan =
      network ? NetworkEdit::connect(*network, link->origin()->key(), link->destination()->key()) : LinkPlan{};
  if (!plan.keepLink) {
    afSchema_->removeLink(link);
    return;
  }
  if (!write([&] { setDownstream(plan.changes); })) return;
  for (const FlowLink& old : plan.linksToRemove) removeFlowLinks(old.origin, old.destination, link);
}

// Removes the origin's outgoing links whose destination matches by sameId, sparing the kept link
// and any retrieval link. The loop runs over a local list, so removeLink changing the node's links
// does not disturb it.
void WatershedPage::removeFlowLinks(const QString& origin, const QString& destination, const gui::DiagramLink* keep) {
  gui::DiagramNode* from = afSchema_->node(origin);
  if (from == nullptr) return;
  const QList<gui::DiagramLink*> outgoing = from->outLinks();
  for (gui::DiagramLink* link : outgoing) {
    if (link == keep || NetworkDrawing::isRetrievalLink(*link)) continue;
    if (NetworkEdit::sameId(link->destination()->key(), destination)) afSchema_->removeLink(link);
  }
}

// Sets each named element's downstream ID and skips names that match no element; callers run it
// inside write().
void WatershedPage::setDownstream(const std::vector<DownstreamChange>& changes) {
  const std::shared_ptr<model::Elements> network = elements();
  if (!network) return;
  for (const DownstreamChange& change : changes) {
    const std::shared_ptr<model::Element> element = network->item(change.element.toStdString());
    if (element) element->Downstream_ID(core::Value(change.downstream.toStdString()));
  }
}

bool WatershedPage::write(const std::function<void()>& writes) {
  // Every node stands for an element of the project drawn: without one
  // there is nothing to write into.
  if (!project_) return false;
  // When the guarded write is refused the project is redrawn from the model, which drops anything
  // just drawn, so callers must stop and not touch node or link pointers after false.
  if (shared::ModelWrite::guarded(services_.messages, owner(), *project_, writes)) return true;
  drawProject();
  return false;
}

// All moved nodes that have elements get their corners written in one write; a refusal needs
// nothing more here because write() has already redrawn.
void WatershedPage::nodesMoved(const QList<gui::DiagramNode*>& nodes) {
  write([&] {
    for (const gui::DiagramNode* node : nodes) {
      const std::shared_ptr<model::Element> element = elementOf(node);
      if (element) writePlace(*element, *node);
    }
  });
}

// Opens the editor for the selected node's element, then applies NetworkEdit's afterEdit plan:
// downstream changes are written, the node takes the plan's ID as key and text, and retrieval
// links are redrawn if the plan asks.
void WatershedPage::EditSelectedElement() {
  gui::DiagramNode* node = afSchema_->selectedNode();
  const std::shared_ptr<model::Element> element = elementOf(node);
  if (!element) return;
  // The key is kept before editing because the editor may change the element's ID.
  const QString oldKey = node->key();
  services_.editors.edit(element, project_, owner());

  const std::shared_ptr<model::Elements> network = elements();
  // The node is found again by its old key instead of being reused, and the method stops if it is
  // gone.
  node = afSchema_->node(oldKey);
  if (!network || node == nullptr) return;
  const AfterEditPlan plan = NetworkEdit::afterEdit(*network, oldKey, *element);
  if (!write([&] { setDownstream(plan.changes); })) return;
  node->setKey(plan.id);
  node->setText(plan.id);
  if (plan.redrawRetrievalLinks) NetworkDrawing::DrawRetrievalLinks(*afSchema_, *network);
}

// Gets a duplication plan and reports a refusal when it has no ID. Otherwise it clones the element
// under the new ID, draws and selects a node for the copy, and opens its editor.
void WatershedPage::DuplicateSelectedElement() {
  gui::DiagramNode* node = afSchema_->selectedNode();
  const std::shared_ptr<model::Element> element = elementOf(node);
  const std::shared_ptr<model::Elements> network = elements();
  if (!element || !network) return;
  const NewElementPlan plan = NetworkEdit::duplication(*network, *element);
  if (!plan.id) {
    tellRefusal(plan);
    return;
  }
  std::shared_ptr<model::Element> copy;
  if (!write([&] {
        // The copy is placed beside the original, so the original's drawn
        // place is written first when the file gives it none.
        if (NetworkDrawing::lacksPlace(*element)) writePlace(*element, *node);
        copy = element->Clone(plan.id->toStdString());
      }))
    return;
  const auto place = NetworkDrawing::position(*copy);
  // Without a stored place the copy goes 1000 right of the original at the same top: an original
  // at (2000, 500) gives (3000, 500).
  const int left = place ? place->first : node->left() + 1000;
  const int top = place ? place->second : node->top();
  node->setSelected(false);
  gui::DiagramNode* copied =
      NetworkDrawing::addElementNode(*afSchema_, qText(copy->Elem_ID()), plan.type, left, top, services_.messages);
  copied->setSelected(true);
  EditSelectedElement();
}

// For a selected node, asks the plan's question first if it has one, and anything but OK cancels.
// For a selected link, NetworkEdit's downstream changes are written before the link is deleted;
// with no network the link is just deleted.
void WatershedPage::DeleteSelection() {
  const std::shared_ptr<model::Elements> network = elements();
  if (gui::DiagramNode* node = afSchema_->selectedNode()) {
    const RemovalPlan plan = network ? NetworkEdit::removal(*network, node->key()) : RemovalPlan{};
    if (plan.question) {
      const gui::MessageAnswer answer =
          services_.messages.show(owner(), gui::MessageIcon::Exclamation, plan.question->title, plan.question->text,
                                  gui::MessageButtons::OkCancel);
      if (answer != gui::MessageAnswer::Ok) return;
    }
    removeSelectedNode(plan);
  } else if (gui::DiagramLink* link = afSchema_->selectedLink()) {
    if (network) {
      const std::vector<DownstreamChange> changes =
          NetworkEdit::linkRemoval(*network, link->origin()->key(), NetworkDrawing::isRetrievalLink(*link));
      if (!write([&] { setDownstream(changes); })) return;
    }
    afSchema_->deleteSelection();
  }
}

// Removes the selected node's element with the same plan as DeleteSelection, but never asks the
// plan's question.
void WatershedPage::RemoveSelectedElement() {
  const gui::DiagramNode* node = afSchema_->selectedNode();
  if (node == nullptr) return;
  const std::shared_ptr<model::Elements> network = elements();
  removeSelectedNode(network ? NetworkEdit::removal(*network, node->key()) : RemovalPlan{});
}

// When the plan names an element, its downstream changes and the removal share one write, and a
// refusal leaves the drawing alone. With no element named only the drawn selection is deleted.
void WatershedPage::removeSelectedNode(const RemovalPlan& plan) {
  const std::shared_ptr<model::Elements> network = elements();
  if (!plan.element.isEmpty() && network) {
    const bool removed = write([&] {
      setDownstream(plan.changes);
      network->Remove(plan.element.toStdString());
    });
    if (!removed) return;
  }
  afSchema_->deleteSelection();
  if (plan.redrawRetrievalLinks && network) NetworkDrawing::DrawRetrievalLinks(*afSchema_, *network);
}

// With a node selected the menu is named after its element ID, or its key if no element matches.
// With only a link selected, properties and duplicate are hidden and the remove text has no ID.
// With nothing selected no menu opens.
void WatershedPage::ShowDiagramPopup(const QPoint& viewPos) {
  QString id;
  if (gui::DiagramNode* node = afSchema_->selectedNode()) {
    const std::shared_ptr<model::Element> element = elementOf(node);
    id = element ? qText(element->Elem_ID()) : node->key();
    mnuPopProperties_->setText(id + " &properties");
    mnuPopDuplicateElement_->setText("&Duplicate " + id);
    mnuPopProperties_->setVisible(true);
    mnuPopDuplicateElement_->setVisible(true);
  } else if (afSchema_->selectedLink() == nullptr) {
    return;
  } else {
    mnuPopProperties_->setVisible(false);
    mnuPopDuplicateElement_->setVisible(false);
  }
  mnuPopRemove_->setText("&Remove " + id);
  mnuPopup_->popup(afSchema_->viewport()->mapToGlobal(viewPos));
}

// Empty when the node has no element; otherwise NodeTooltip formats the element's comments.
QString WatershedPage::ShowNodeTooltip(const gui::DiagramNode& node) const {
  const std::shared_ptr<model::Element> element = elementOf(&node);
  if (!element) return QString();
  return NodeTooltip::text(qText(shared::ReadTolerant::orNone([&] { return element->Comments(); })));
}

// Alt with Return or Enter edits the selected element, and Delete deletes the selection; both
// check focus first.
void WatershedPage::keyPressed(int key, Qt::KeyboardModifiers modifiers) {
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers.testFlag(Qt::AltModifier)) {
    if (host_.checkFocused() && afSchema_->selectedNode() != nullptr) EditSelectedElement();
  } else if (key == Qt::Key_Delete) {
    if (host_.checkFocused()) DeleteSelection();
  }
}

// The printer is created once and kept, so settings chosen in the dialog carry over to later
// prints. The view is printed on white with print-styled retrieval links and a page line built
// from the revision date and preparer. Background and screen links are then restored whatever the
// result, and a failure is reported afterwards.
void WatershedPage::printDiagram() {
  if (!host_.checkFocused() || !project_) return;
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!services_.dialogs.choosePrinter(owner(), *printer_)) return;

  const std::shared_ptr<model::Elements> network = elements();
  const QColor screenBackground = afSchema_->background();
  afSchema_->setBackground(Qt::white);
  if (network) NetworkDrawing::DrawRetrievalLinksForPrint(*afSchema_, *network, palette().color(QPalette::Button));
  const QString title = qText(shared::ReadTolerant::orNone([&] { return project_->ProjTitle(); }));
  const PrintPageLine::Sections line =
      PrintPageLine::sections(qText(shared::ReadTolerant::orNone([&] { return project_->RevDate(); })),
                              qText(shared::ReadTolerant::orNone([&] { return project_->PreparedBy(); })));
  const bool printed = printOnPrinter(*afSchema_, *printer_, title, {line.left, line.centre, line.right});
  afSchema_->setBackground(screenBackground);
  if (network) NetworkDrawing::DrawRetrievalLinks(*afSchema_, *network);
  if (!printed) {
    services_.messages.show(owner(), gui::MessageIcon::Critical, QString(), "The diagram could not be printed.");
  }
}

bool WatershedPage::printOnPrinter(gui::DiagramView& view, QPrinter& printer, const QString& title,
                                   const gui::DiagramPageLine& pageLine) {
  // Passes back DiagramPrinter's result, which printDiagram uses to decide whether to report a
  // failure.
  return gui::DiagramPrinter::print(view, printer, title, pageLine);
}

// A plan can ask for a beep, a message, both or neither.
void WatershedPage::tellRefusal(const NewElementPlan& plan) {
  if (plan.beep) services_.messages.beep();
  if (!plan.message.isEmpty()) services_.messages.show(owner(), gui::MessageIcon::Exclamation, QString(), plan.message);
}

}  // namespace velmora::shell
