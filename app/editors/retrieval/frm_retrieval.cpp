#include "app/editors/retrieval/frm_retrieval.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/editors/editor_frame.h"
#include "app/editors/editor_widgets.h"
#include "app/editors/field_binder.h"
#include "app/editors/retrieval/frm_path_picker.h"
#include "app/services/gui_services.h"
#include "app/shared/help_contexts.h"
#include "app/shared/rules/documents_folder.h"
#include "model/element.h"
#include "platform/qt/field_rules.h"
#include "platform/qt/plain_tool_tip.h"
#include "platform/qt/text/number_text.h"
#include "serith/pathname.h"

namespace velmora::editors {
namespace {

// The prefix of generated retrieval IDs: such an ID is selected whole, so
// that typing replaces it.
constexpr const char* kDefaultIdPrefix = "RT";

QPushButton* button(QWidget* parent, const QString& text, const char* name) {
  auto* made = new QPushButton(text, parent);
  made->setObjectName(name);
  made->setAutoDefault(false);
  return made;
}

QRadioButton* option(QWidget* parent, const QString& text, const char* name) {
  auto* made = new QRadioButton(text, parent);
  made->setObjectName(name);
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
  projectFolder_ = RetrievalSave::projectFolder(*element_);
  buildControls();
  frame_ = new EditorFrame(*this, services_, *fraGeneral_, *txtElemID_, EditorFrame::Row::Dialog);
  frame_->setHelpContext(shared::HelpContexts::kRetrievalDialog);
  frame_->rules().attach(txtSourceFile_, [this] { return sourceFileRule(); });
  frame_->rules().attach(txtPathname_, [this] { return pathnameRule(); });
  frame_->rules().attach(txtArea_, [this] { return areaRule(); });
  frame_->onSave([this] { return save(); });
  connectControls();
  load();
}

void frmRetrieval::buildControls() {
  fraGeneral_ = new QGroupBox("General", this);
  fraGeneral_->setObjectName("fraGeneral");
  txtElemID_ = EditorWidgets::textBox(fraGeneral_, "txtElemID");
  txtComment_ = EditorWidgets::commentBox(fraGeneral_, "txtComment");
  txtComment_->setFixedHeight(64);
  optSource0_ = option(fraGeneral_, "Retrieve hydrograph from source", "optSource_0");
  optSource1_ = option(fraGeneral_, "Retrieve hydrograph from HEC-DSS input", "optSource_1");
  auto* sources = new QButtonGroup(this);
  sources->addButton(optSource0_, 0);
  sources->addButton(optSource1_, 1);
  cboSourceHydro_ = new QComboBox(fraGeneral_);
  cboSourceHydro_->setObjectName("cboSourceHydro");
  cboSourceHydro_->setMinimumContentsLength(12);

  auto* lblWarning = new QLabel("Warning:", fraGeneral_);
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
  txtArea_ = EditorWidgets::textBox(fraHydrographInput_, "txtArea");
  optAreaUnits0_ = option(fraHydrographInput_, "ac&res", "optAreaUnits_0");
  optAreaUnits1_ = option(fraHydrographInput_, "s&q mi", "optAreaUnits_1");
  auto* units = new QButtonGroup(this);
  units->addButton(optAreaUnits0_, 0);
  units->addButton(optAreaUnits1_, 1);
  txtSourceFile_ = EditorWidgets::textBox(fraHydrographInput_, "txtSourceFile");
  cmdBrowse_ = button(fraHydrographInput_, "...", "cmdBrowse");
  cmdBrowse_->setToolTip("Browse to source file.");
  txtPathname_ = EditorWidgets::textBox(fraHydrographInput_, "txtPathname");
  cmdCatalog_ = button(fraHydrographInput_, "Catalog", "cmdCatalog");
  cmdCatalog_->setToolTip("View the source file cataglog.");
  auto* input = new QGridLayout(fraHydrographInput_);
  auto* areaRow = new QHBoxLayout;
  areaRow->addWidget(txtArea_);
  areaRow->addWidget(optAreaUnits0_);
  areaRow->addWidget(optAreaUnits1_);
  areaRow->addStretch();
  input->addWidget(EditorWidgets::label("Are&a:", txtArea_, fraHydrographInput_), 0, 0);
  input->addLayout(areaRow, 0, 1);
  input->addWidget(EditorWidgets::label("Source file:", txtSourceFile_, fraHydrographInput_), 1, 0);
  input->addWidget(txtSourceFile_, 1, 1);
  input->addWidget(cmdBrowse_, 1, 2);
  input->addWidget(EditorWidgets::label("Pathname:", txtPathname_, fraHydrographInput_), 2, 0);
  input->addWidget(txtPathname_, 2, 1);
  input->addWidget(cmdCatalog_, 2, 2);

  chkSend_ = new QCheckBox("&Send hydrograph to output file", fraGeneral_);
  chkSend_->setObjectName("chkSend_to_hydrograph");

  auto* general = new QGridLayout(fraGeneral_);
  general->addWidget(EditorWidgets::label("&Identification: ", txtElemID_, fraGeneral_), 0, 0);
  general->addWidget(txtElemID_, 0, 1);
  general->addWidget(EditorWidgets::label("Co&mments:", txtComment_, fraGeneral_), 0, 2, Qt::AlignTop);
  general->addWidget(txtComment_, 0, 3, 2, 1);
  general->addWidget(optSource0_, 2, 0, 1, 4);
  auto* sourceRow = new QHBoxLayout;
  sourceRow->addSpacing(24);
  sourceRow->addWidget(EditorWidgets::label("So&urce hydrograph:", cboSourceHydro_, fraGeneral_));
  sourceRow->addWidget(cboSourceHydro_);
  sourceRow->addStretch();
  general->addLayout(sourceRow, 3, 0, 1, 4);
  general->addWidget(optSource1_, 4, 0, 1, 4);
  general->addWidget(lblWarning, 5, 0, 1, 4);
  general->addWidget(txtWarning_, 6, 0, 1, 4);
  general->addWidget(fraHydrographInput_, 7, 0, 1, 4);
  general->addWidget(chkSend_, 8, 0, 1, 4);
  general->setColumnStretch(3, 1);
}

void frmRetrieval::connectControls() {
  connect(optSource0_, &QRadioButton::toggled, this, [this] { applyOptionState(); });
  connect(txtSourceFile_, &QLineEdit::textChanged, this, [this] { updateCatalogButton(); });
  connect(cboSourceHydro_, &QComboBox::currentTextChanged, cboSourceHydro_,
          [this](const QString& name) { cboSourceHydro_->setToolTip(gui::plainToolTip(name)); });
  connect(cmdBrowse_, &QPushButton::clicked, this, &frmRetrieval::pressBrowse);
  connect(cmdCatalog_, &QPushButton::clicked, this, &frmRetrieval::pressCatalog);
}

void frmRetrieval::load() {
  const RetrievalValues loaded = RetrievalSave::load(*element_, services_.messages, this);
  FieldBinder::show(*this, RetrievalSave::fields(), loaded);
  (loaded.fromSource ? optSource0_ : optSource1_)->setChecked(true);
  txtPathname_->setText(loaded.pathname);
  txtSourceFile_->setText(loaded.sourceFile);
  txtArea_->setText(loaded.area);
  (loaded.squareMiles ? optAreaUnits1_ : optAreaUnits0_)->setChecked(true);
  sourceNames_ = loaded.sourceNames;
  cboSourceHydro_->addItems(loaded.sourceNames);
  cboSourceHydro_->setCurrentIndex(loaded.sourceIndex);
  cboSourceHydro_->setToolTip(gui::plainToolTip(cboSourceHydro_->currentText()));
  applyOptionState();
  EditorWidgets::selectDefaultId(*txtElemID_, kDefaultIdPrefix);
  txtElemID_->setFocus(Qt::OtherFocusReason);
}

bool frmRetrieval::save() {
  RetrievalValues edited;
  FieldBinder::read(*this, RetrievalSave::fields(), edited);
  edited.fromSource = optSource0_->isChecked();
  edited.sourceNames = sourceNames_;
  edited.sourceIndex = cboSourceHydro_->currentIndex();
  edited.sourceText = cboSourceHydro_->currentText();
  edited.sourceFile = txtSourceFile_->text();
  edited.pathname = txtPathname_->text();
  edited.area = txtArea_->text();
  edited.squareMiles = optAreaUnits1_->isChecked();
  return frame_->showVerdict(RetrievalSave::save(edited, *element_, services_.messages, this), edited.id);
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
  return projectFolder_.isEmpty() ? shared::documentsFolder() : projectFolder_;
}

void frmRetrieval::pressBrowse() {
  if (!frame_->rules().checkFocused()) return;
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
  if (!frame_->rules().checkFocused()) return;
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

}  // namespace velmora::editors
