#include "app/editors/retrieval/frm_retrieval.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/editors/retrieval/frm_path_picker.h"
#include "app/shell/common/help_contexts.h"
#include "app/shell/common/show_help_topic.h"
#include "app/shell/common/validate_element_id.h"
#include "model/element.h"
#include "platform/core/component_error.h"
#include "platform/qt/field_rules.h"
#include "platform/qt/services/gui_services.h"
#include "platform/qt/text/number_text.h"
#include "serith/pathname.h"

namespace velmora::editors {
namespace {

// The prefix of generated retrieval IDs: such an ID is selected whole, so
// that typing replaces it.
constexpr const char* kDefaultIdPrefix = "RT";

QPlainTextEdit* commentBox(QWidget* parent) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName("txtComment");
  box->setTabChangesFocus(true);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette shades = box->palette();
  shades.setColor(QPalette::Base, QColor(255, 255, 225));
  box->setPalette(shades);
  return box;
}

QLineEdit* textBox(QWidget* parent, const char* name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  return box;
}

QPushButton* button(QWidget* parent, const QString& text, const char* name) {
  auto* made = new QPushButton(text, parent);
  made->setObjectName(name);
  return made;
}

QRadioButton* option(QWidget* parent, const QString& text, const char* name) {
  auto* made = new QRadioButton(text, parent);
  made->setObjectName(name);
  return made;
}

QLabel* label(QWidget* parent, const QString& text, QWidget* buddy = nullptr) {
  auto* made = new QLabel(text, parent);
  if (buddy != nullptr) made->setBuddy(buddy);
  return made;
}

const char* warningText() {
  return "When using the retrieve hydrograph from HEC-DSS file option, the user must ensure that the input \n"
         "hydrograph agrees with the remainder of the model created by Velmora. Pertinent details include start "
         "date \n"
         "and start time of the rainfall used to produce the input hydrograph, temporal distribution of the "
         "rainfall, storm \n"
         "duration, frequency, and storm centering. See Help for more details and limitations.\n";
}

}  // namespace

frmRetrieval::frmRetrieval(std::shared_ptr<model::Element> element, gui::GuiServices& services, QWidget* owner)
    : QDialog(owner), element_(std::move(element)), services_(services) {
  setObjectName("frmRetrieval");
  setWindowTitle("Hydrograph Input or Retrieval");
  setProperty("helpContext", shell::HelpContexts::kRetrievalDialog);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);
  projectFolder_ = RetrievalSave::projectFolder(*element_);
  buildControls();
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  rules_ = new gui::FieldRules(*this);
  rules_->attach(txtSourceFile_, [this] { return sourceFileRule(); });
  rules_->attach(txtPathname_, [this] { return pathnameRule(); });
  rules_->attach(txtArea_, [this] { return areaRule(); });
  rules_->exempt(cmdCancel_);
  rules_->exempt(cmdHelp_);
  connectControls();
  load();
}

void frmRetrieval::buildControls() {
  fraGeneral_ = new QGroupBox("General", this);
  fraGeneral_->setObjectName("fraGeneral");
  txtElemID_ = textBox(fraGeneral_, "txtElemID");
  txtComment_ = commentBox(fraGeneral_);
  txtComment_->setFixedHeight(64);
  optSource0_ = option(fraGeneral_, "Retrieve hydrograph from source", "optSource_0");
  optSource1_ = option(fraGeneral_, "Retrieve hydrograph from HEC-DSS input", "optSource_1");
  auto* sources = new QButtonGroup(this);
  sources->addButton(optSource0_, 0);
  sources->addButton(optSource1_, 1);
  cboSourceHydro_ = new QComboBox(fraGeneral_);
  cboSourceHydro_->setObjectName("cboSourceHydro");
  cboSourceHydro_->setMinimumContentsLength(12);

  auto* lblWarning = label(fraGeneral_, "Warning:");
  lblWarning->setObjectName("lblWarning");
  QFont bold = lblWarning->font();
  bold.setBold(true);
  lblWarning->setFont(bold);
  txtWarning_ = new QPlainTextEdit(warningText(), fraGeneral_);
  txtWarning_->setObjectName("txtWarning");
  txtWarning_->setReadOnly(true);
  txtWarning_->setFrameShape(QFrame::NoFrame);
  txtWarning_->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtWarning_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txtWarning_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txtWarning_->setFocusPolicy(Qt::ClickFocus);
  QPalette face = txtWarning_->palette();
  face.setColor(QPalette::Base, face.color(QPalette::Window));
  txtWarning_->setPalette(face);
  const QFontMetrics metrics(txtWarning_->font());
  int widest = 0;
  for (const QString& line : QString(warningText()).split('\n'))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  txtWarning_->setFixedSize(widest + 16, metrics.lineSpacing() * 4 + 12);

  fraHydrographInput_ = new QGroupBox("Hydrograph input", fraGeneral_);
  fraHydrographInput_->setObjectName("fraHydrographInput");
  txtArea_ = textBox(fraHydrographInput_, "txtArea");
  optAreaUnits0_ = option(fraHydrographInput_, "ac&res", "optAreaUnits_0");
  optAreaUnits1_ = option(fraHydrographInput_, "s&q mi", "optAreaUnits_1");
  auto* units = new QButtonGroup(this);
  units->addButton(optAreaUnits0_, 0);
  units->addButton(optAreaUnits1_, 1);
  txtSourceFile_ = textBox(fraHydrographInput_, "txtSourceFile");
  cmdBrowse_ = button(fraHydrographInput_, "...", "cmdBrowse");
  cmdBrowse_->setToolTip("Browse to source file.");
  cmdBrowse_->setAutoDefault(false);
  txtPathname_ = textBox(fraHydrographInput_, "txtPathname");
  cmdCatalog_ = button(fraHydrographInput_, "Catalog", "cmdCatalog");
  cmdCatalog_->setToolTip("View the source file cataglog.");
  cmdCatalog_->setAutoDefault(false);
  auto* input = new QGridLayout(fraHydrographInput_);
  auto* areaRow = new QHBoxLayout;
  areaRow->addWidget(txtArea_);
  areaRow->addWidget(optAreaUnits0_);
  areaRow->addWidget(optAreaUnits1_);
  areaRow->addStretch();
  input->addWidget(label(fraHydrographInput_, "Are&a:", txtArea_), 0, 0);
  input->addLayout(areaRow, 0, 1);
  input->addWidget(label(fraHydrographInput_, "Source file:", txtSourceFile_), 1, 0);
  input->addWidget(txtSourceFile_, 1, 1);
  input->addWidget(cmdBrowse_, 1, 2);
  input->addWidget(label(fraHydrographInput_, "Pathname:", txtPathname_), 2, 0);
  input->addWidget(txtPathname_, 2, 1);
  input->addWidget(cmdCatalog_, 2, 2);

  chkSend_ = new QCheckBox("&Send hydrograph to output file", fraGeneral_);
  chkSend_->setObjectName("chkSend_to_hydrograph");

  auto* general = new QGridLayout(fraGeneral_);
  general->addWidget(label(fraGeneral_, "&Identification: ", txtElemID_), 0, 0);
  general->addWidget(txtElemID_, 0, 1);
  general->addWidget(label(fraGeneral_, "Co&mments:", txtComment_), 0, 2, Qt::AlignTop);
  general->addWidget(txtComment_, 0, 3, 2, 1);
  general->addWidget(optSource0_, 2, 0, 1, 4);
  auto* sourceRow = new QHBoxLayout;
  sourceRow->addSpacing(24);
  sourceRow->addWidget(label(fraGeneral_, "So&urce hydrograph:", cboSourceHydro_));
  sourceRow->addWidget(cboSourceHydro_);
  sourceRow->addStretch();
  general->addLayout(sourceRow, 3, 0, 1, 4);
  general->addWidget(optSource1_, 4, 0, 1, 4);
  general->addWidget(lblWarning, 5, 0, 1, 4);
  general->addWidget(txtWarning_, 6, 0, 1, 4);
  general->addWidget(fraHydrographInput_, 7, 0, 1, 4);
  general->addWidget(chkSend_, 8, 0, 1, 4);
  general->setColumnStretch(3, 1);

  cmdOK_ = button(this, "&OK", "cmdOK");
  cmdOK_->setDefault(true);
  cmdCancel_ = button(this, "&Cancel", "cmdCancel");
  cmdHelp_ = button(this, "&Help", "cmdHelp");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  buttons->addWidget(cmdHelp_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fraGeneral_);
  layout->addLayout(buttons);
}

void frmRetrieval::connectControls() {
  connect(optSource0_, &QRadioButton::toggled, this, [this] { applyOptionState(); });
  connect(txtSourceFile_, &QLineEdit::textChanged, this, [this] { updateCatalogButton(); });
  connect(cboSourceHydro_, &QComboBox::currentTextChanged, cboSourceHydro_, &QComboBox::setToolTip);
  connect(cmdBrowse_, &QPushButton::clicked, this, &frmRetrieval::pressBrowse);
  connect(cmdCatalog_, &QPushButton::clicked, this, &frmRetrieval::pressCatalog);
  connect(cmdOK_, &QPushButton::clicked, this, &frmRetrieval::pressOk);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmRetrieval::reject);
  connect(cmdHelp_, &QPushButton::clicked, this, &frmRetrieval::pressHelp);
}

void frmRetrieval::load() {
  const RetrievalValues loaded = RetrievalSave::load(*element_, services_.messages, this);
  txtElemID_->setText(loaded.id);
  txtComment_->setPlainText(loaded.comment);
  chkSend_->setChecked(loaded.sendHydrograph);
  (loaded.fromSource ? optSource0_ : optSource1_)->setChecked(true);
  txtPathname_->setText(loaded.pathname);
  txtSourceFile_->setText(loaded.sourceFile);
  txtArea_->setText(loaded.area);
  (loaded.squareMiles ? optAreaUnits1_ : optAreaUnits0_)->setChecked(true);
  sourceNames_ = loaded.sourceNames;
  cboSourceHydro_->addItems(loaded.sourceNames);
  cboSourceHydro_->setCurrentIndex(loaded.sourceIndex);
  cboSourceHydro_->setToolTip(cboSourceHydro_->currentText());
  applyOptionState();
  txtElemID_->setFocus(Qt::OtherFocusReason);
}

void frmRetrieval::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The first focus of a dialog being shown selects a box's whole text;
  // only a default ID stays selected.
  QTimer::singleShot(0, txtElemID_, [box = txtElemID_] {
    if (box->text().startsWith(kDefaultIdPrefix)) {
      box->selectAll();
    } else {
      box->deselect();
    }
  });
}

RetrievalValues frmRetrieval::values() const {
  RetrievalValues edited;
  edited.id = txtElemID_->text();
  edited.comment = txtComment_->toPlainText();
  edited.sendHydrograph = chkSend_->isChecked();
  edited.fromSource = optSource0_->isChecked();
  edited.sourceNames = sourceNames_;
  edited.sourceIndex = cboSourceHydro_->currentIndex();
  edited.sourceText = cboSourceHydro_->currentText();
  edited.sourceFile = txtSourceFile_->text();
  edited.pathname = txtPathname_->text();
  edited.area = txtArea_->text();
  edited.squareMiles = optAreaUnits1_->isChecked();
  return edited;
}

void frmRetrieval::applyOptionState() {
  const bool fromSource = optSource0_->isChecked();
  cboSourceHydro_->setEnabled(fromSource);
  fraHydrographInput_->setEnabled(!fromSource);
  updateCatalogButton();
}

void frmRetrieval::updateCatalogButton() {
  cmdCatalog_->setEnabled(RetrievalSave::sourceFileExists(txtSourceFile_->text(), projectFolder_));
}

bool frmRetrieval::sourceFileRule() {
  if (RetrievalSave::acceptsSourceFile(txtSourceFile_->text(), projectFolder_)) return true;
  services_.messages.show(this, gui::MessageIcon::Critical, RetrievalSave::invalidSourceTitle(),
                          RetrievalSave::invalidSourceText());
  return false;
}

bool frmRetrieval::pathnameRule() {
  if (RetrievalSave::acceptsPathname(txtPathname_->text())) return true;
  services_.messages.show(this, gui::MessageIcon::Critical, RetrievalSave::invalidPathnameTitle(),
                          RetrievalSave::invalidPathnameText());
  return false;
}

bool frmRetrieval::areaRule() const {
  return optSource0_->isChecked() || gui::NumberText::isNumberAtLeast0(txtArea_->text());
}

QString frmRetrieval::startFolder() const {
  if (!projectFolder_.isEmpty()) return projectFolder_;
  // The Documents folder: $HOME/Documents when it exists, else $HOME.
  // to be replaced by the shell's DocumentsFolder
  const QString documents = QDir::home().filePath("Documents");
  return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void frmRetrieval::pressBrowse() {
  if (!rules_->checkFocused()) return;
  gui::FileRequest request;
  request.title = "Select HEC-DSS input file";
  request.filters = QStringList{"DSS files (*.dss)"};
  request.startFolder = startFolder();
  request.fileName = txtSourceFile_->text();
  request.mustExist = true;
  request.readOnlyBox = false;
  if (const std::optional<gui::OpenedFile> chosen = services_.dialogs.openFile(this, request)) {
    txtSourceFile_->setText(chosen->path);
  }
}

void frmRetrieval::pressCatalog() {
  if (!rules_->checkFocused()) return;
  const QString file = txtSourceFile_->text().trimmed();
  if (file.isEmpty()) return;
  if (!RetrievalSave::sourceFileExists(file, projectFolder_)) {
    services_.messages.show(this, gui::MessageIcon::Exclamation, RetrievalSave::catalogTitle(),
                            RetrievalSave::catalogMissingText());
    return;
  }
  serith::Pathname pathname;
  if (!txtPathname_->text().trimmed().isEmpty()) RetrievalSave::parsePathname(txtPathname_->text(), pathname);
  frmPathPicker picker(pathname, RetrievalSave::sourceFilePath(file, projectFolder_), this);
  picker.exec();
  txtPathname_->setText(RetrievalSave::pathnameText(pathname));
}

void frmRetrieval::pressOk() {
  if (!rules_->checkFocused()) return;
  if (!shell::ValidateElementID(*txtElemID_, *element_, services_.messages)) return;
  try {
    RetrievalSave::store(values(), *element_);
  } catch (const core::ComponentError& error) {
    // A project file edited by hand can hold what the model cannot write
    // back; the dialog stays open and the user can still cancel.
    services_.messages.twoPart(this, "Velmora is unable to store the changes in the project.",
                               QString::fromStdString(error.description()));
    return;
  }
  accept();
}

void frmRetrieval::pressHelp() { shell::ShowHelpTopic(services_.help, shell::HelpContexts::kRetrievalDialog); }

}  // namespace velmora::editors
