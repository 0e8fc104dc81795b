#pragma once

// frmDirSelector: the folder picker of the output folder, "Save Files In".
// It is bound to a text box, which gives the start folder and receives the
// chosen one.
//
// "Drive:" (cboDrive) lists the places of the machine: "/", the user's home
// folder and the mount points of mounted volumes under /media, /mnt and
// /run/media. "Folder:" (tvwFolder) is the folder tree of the chosen drive,
// without hidden folders, filled as folders are opened. Choosing a drive
// moves the tree to its root; a root that cannot be read leaves the tree as
// it was and the drive list back on the tree's drive. "&OK" writes the highlighted folder's absolute path into the box
// (the folder the box named when nothing else was highlighted); "&Cancel"
// leaves the box as it was. No close button; fixed size. Controls:
// lblPrompt, lblDrive, cboDrive, lblFolder, tvwFolder, cmdOK, cmdCancel.

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QStringList>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmora::shell {

class frmDirSelector : public QDialog {
  Q_OBJECT

 public:
  explicit frmDirSelector(QWidget* owner = nullptr);

  // BoundTextBox: the box's text, made absolute against the current folder,
  // chooses the drive and the folder; a text that names no folder starts
  // the lists at the current folder. The box must outlive the picker's use
  // of it (a deleted box is simply not written).
  void setBoundTextBox(QLineEdit* box);

  // The folder OK would write.
  QString chosenFolder() const;

  // The drives of the machine, "/" first.
  static QStringList drives();
  // The drive of a path: the longest drive that begins it, folder by folder.
  static QString driveOf(const QString& path, const QStringList& drives);

  void accept() override;

 private:
  void showDrive(const QString& root);
  void openFolder(const QString& path);
  void fill(QTreeWidgetItem* item);

  QPointer<QLineEdit> box_;
  QComboBox* drives_;
  QTreeWidget* tree_;
  QString boundFolder_;
  QString shownRoot_;
};

}  // namespace velmora::shell
