#include "viewer/window/frm_browser.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <exception>
#include <optional>

#include "viewer/render/hec_output_recognition.h"
#include "viewer/render/listing_page.h"
#include "viewer/render/program_identity.h"
#include "viewer/render/styled_xml.h"
#include "viewer/window/browser_page.h"

namespace velmora::viewer {
namespace {

// 10335 x 5535 twips at 15 twips to the pixel.
constexpr int kWindowWidth = 689;
constexpr int kWindowHeight = 369;
// The hint label stands 100 twips right of the address box.
constexpr int kHintGap = 7;
constexpr int kRenderDelayMilliseconds = 100;
constexpr int kBusyPollMilliseconds = 5;
// The browser takes content handed to it directly only up to 2 MiB, counted
// as the percent-encoded address it becomes.
constexpr qsizetype kLargestDirectContent = 2 * 1024 * 1024 - 4096;

std::filesystem::path localPath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString fromLocalPath(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

bool isXmlFile(const QString& path) { return path.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive); }

QString escapeHtml(const QString& text) { return text.toHtmlEscaped(); }

}  // namespace

frmBrowser::frmBrowser(HecOutputRenderer& renderer, QWidget* parent) : QWidget(parent), renderer_(renderer) {
  setObjectName(QStringLiteral("frmBrowser"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(kWindowWidth, kWindowHeight);

  // A profile of this window only, kept in memory: the viewer leaves no
  // cache, cookies or history on disk.
  profile_ = new QWebEngineProfile(this);
  connect(profile_, &QWebEngineProfile::downloadRequested, this, &frmBrowser::refuseDownload);

  buildToolBar();
  buildAddressBar();

  brwWebBrowser_ = new QWebEngineView(this);
  brwWebBrowser_->setObjectName(QStringLiteral("brwWebBrowser"));
  auto* page = new BrowserPage(profile_, brwWebBrowser_);
  page->setBeforeNavigate([this](const QUrl& target) { return BeforeNavigate(target); });
  brwWebBrowser_->setPage(page);
  connect(page, &QWebEnginePage::loadFinished, this, [this](bool) { NavigateComplete(); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tbToolBar_);
  layout->addWidget(picAddress_);
  layout->addWidget(brwWebBrowser_, 1);

  tmrRender_.setObjectName(QStringLiteral("tmrRender"));
  tmrRender_.setInterval(kRenderDelayMilliseconds);
  connect(&tmrRender_, &QTimer::timeout, this, &frmBrowser::tmrRender_Timer);
  timTimer_.setObjectName(QStringLiteral("timTimer"));
  timTimer_.setInterval(kBusyPollMilliseconds);
  connect(&timTimer_, &QTimer::timeout, this, &frmBrowser::timTimer_Timer);

  printCommand_ = [this](QWebEngineView& view) { printWithDialog(view); };

  LayOut();
  timTimer_.start();
  UpdateCaption();
}

frmBrowser::~frmBrowser() {
  // The page belongs to the view and must go before the profile it uses.
  delete brwWebBrowser_;
  brwWebBrowser_ = nullptr;
}

void frmBrowser::buildToolBar() {
  tbToolBar_ = new QToolBar(this);
  tbToolBar_->setObjectName(QStringLiteral("tbToolBar"));
  tbToolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  tbToolBar_->setMovable(false);
  struct Button {
    const char* key;
    const char* toolTip;
    QIcon icon;
  };
  QStyle* look = style();
  const QIcon printer =
      QIcon::fromTheme(QStringLiteral("document-print"), look->standardIcon(QStyle::SP_DialogSaveButton));
  const Button buttons[] = {
      {"Back", "View previous page", look->standardIcon(QStyle::SP_ArrowBack)},
      {"Forward", "View next page", look->standardIcon(QStyle::SP_ArrowForward)},
      {"Stop", "Stop rendering", look->standardIcon(QStyle::SP_BrowserStop)},
      {"Refresh", "Render this page again", look->standardIcon(QStyle::SP_BrowserReload)},
      {"Print", "Print this page", printer},
      {"Extras", "Show extra features", look->standardIcon(QStyle::SP_FileDialogDetailedView)},
  };
  for (const Button& button : buttons) {
    const QString key = QString::fromLatin1(button.key);
    QAction* action = tbToolBar_->addAction(button.icon, key);
    action->setObjectName(key);
    action->setToolTip(QString::fromLatin1(button.toolTip));
    if (key == QLatin1String("Extras")) {
      action->setCheckable(true);
      connect(action, &QAction::toggled, this, [this, key](bool) { tbToolBar_ButtonClick(key); });
    } else {
      connect(action, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
    }
  }
  // Print and Stop belong to the extra features, hidden until Extras is pressed.
  tbToolBar_->findChild<QAction*>(QStringLiteral("Print"))->setVisible(false);
  tbToolBar_->findChild<QAction*>(QStringLiteral("Stop"))->setVisible(false);
}

void frmBrowser::buildAddressBar() {
  picAddress_ = new QWidget(this);
  picAddress_->setObjectName(QStringLiteral("picAddress"));
  lblAddress_ = new QLabel(QStringLiteral("&Address:"), picAddress_);
  lblAddress_->setObjectName(QStringLiteral("lblAddress"));
  cboAddress_ = new QComboBox(picAddress_);
  cboAddress_->setObjectName(QStringLiteral("cboAddress"));
  cboAddress_->setEditable(true);
  cboAddress_->setInsertPolicy(QComboBox::NoInsert);
  cboAddress_->lineEdit()->installEventFilter(this);
  lblAddress_->setBuddy(cboAddress_);
  lblHint_ = new QLabel(QStringLiteral("Ctrl + mouse wheel changes font size"), picAddress_);
  lblHint_->setObjectName(QStringLiteral("lblHint"));
  // A click on an entry of the list; Enter in the box is taken by eventFilter.
  connect(cboAddress_, &QComboBox::activated, this, [this](int) { navigateToAddressText(); });
  picAddress_->setFixedHeight(cboAddress_->sizeHint().height() + 6);
  picAddress_->installEventFilter(this);
  picAddress_->setVisible(false);
}

void frmBrowser::LayOut() {
  const int height = picAddress_->height();
  lblAddress_->adjustSize();
  lblAddress_->move(4, (height - lblAddress_->height()) / 2);
  const int boxLeft = lblAddress_->x() + lblAddress_->width() + 6;
  const int innerWidth = picAddress_->width();
  const int boxWidth = (!isMinimized() && innerWidth >= boxLeft) ? (innerWidth - boxLeft) / 2 : 0;
  const int boxHeight = cboAddress_->sizeHint().height();
  cboAddress_->setGeometry(boxLeft, (height - boxHeight) / 2, boxWidth, boxHeight);
  lblHint_->adjustSize();
  lblHint_->move(boxLeft + boxWidth + kHintGap, (height - lblHint_->height()) / 2);
}

void frmBrowser::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void frmBrowser::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) LayOut();
}

void frmBrowser::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  LayOut();
}

bool frmBrowser::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picAddress_ && event->type() == QEvent::Resize) {
    LayOut();
  } else if (watched == cboAddress_->lineEdit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      navigateToAddressText();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void frmBrowser::RenderFile(const QString& path) {
  const bool hasScheme = path.contains(QStringLiteral("://")) || path.startsWith(QStringLiteral("file:"));
  navigate(hasScheme ? QUrl(path) : QUrl::fromLocalFile(QDir::current().absoluteFilePath(path)));
}

void frmBrowser::navigate(const QUrl& target) { brwWebBrowser_->setUrl(target); }

// Before every navigation of the browser. Errors of our own steps never stop
// a navigation: what cannot be rendered or transformed is shown as it is.
bool frmBrowser::BeforeNavigate(const QUrl& target) {
  if (!target.isLocalFile()) return true;
  const QString path = target.toLocalFile();
  if (!showUnrendered_.isEmpty() && path == showUnrendered_) {
    showUnrendered_.clear();
    return true;
  }
  try {
    if (pendingListing_.isEmpty() && IsHecOutputFile(localPath(path))) {
      pendingListing_ = path;
      tmrRender_.start();
      return false;
    }
    if (!isXmlFile(path)) return true;
    std::optional<StyledPage> styled;
    try {
      styled = applyXmlStylesheet(localPath(path), localPath(QCoreApplication::applicationDirPath()));
    } catch (const StylesheetError& error) {
      const QString message = QString::fromUtf8(error.what());
      QTimer::singleShot(0, this, [this, target, message] { showMessagePage(target, message); });
      return false;
    }
    if (!styled) return true;
    const qsizetype encodedSize = QByteArray::fromStdString(styled->content).toPercentEncoding().size();
    if (encodedSize > kLargestDirectContent) return true;  // too large to hand over: shown as the XML it is
    QTimer::singleShot(0, this, [this, target, page = *styled] { showStyledPage(target, page); });
    return false;
  } catch (const std::exception&) {
    return true;
  }
}

void frmBrowser::showStyledPage(const QUrl& address, const StyledPage& page) {
  const QString mediaType =
      QString::fromStdString(page.mediaType) + QStringLiteral(";charset=") + QString::fromStdString(page.encoding);
  brwWebBrowser_->page()->setContent(QByteArray::fromStdString(page.content), mediaType, address);
}

void frmBrowser::showMessagePage(const QUrl& address, const QString& message) {
  const QString html = QStringLiteral("<html><head><title>%1</title></head><body><p>%2</p></body></html>")
                           .arg(escapeHtml(QFileInfo(address.toLocalFile()).fileName()), escapeHtml(message));
  brwWebBrowser_->page()->setContent(html.toUtf8(), QStringLiteral("text/html;charset=UTF-8"), address);
}

// A file the browser cannot show would be saved instead; the viewer saves
// nothing and says so.
void frmBrowser::refuseDownload(QWebEngineDownloadRequest* download) {
  const QUrl address = download->url();
  download->cancel();
  if (address.isLocalFile()) {
    showMessagePage(address, QStringLiteral("%1 cannot be shown here.").arg(address.toLocalFile()));
  }
}

void frmBrowser::tmrRender_Timer() {
  tmrRender_.stop();
  timTimer_.stop();
  const QString listing = std::exchange(pendingListing_, QString());
  std::optional<std::filesystem::path> page;
  try {
    page = renderListingPage(renderer_, localPath(listing));
  } catch (const std::exception&) {
    page.reset();
  }
  timTimer_.start();
  if (page) {
    navigate(QUrl::fromLocalFile(fromLocalPath(*page)));
  } else {
    showUnrendered_ = listing;
    navigate(QUrl::fromLocalFile(listing));
  }
}

void frmBrowser::timTimer_Timer() {
  if (brwWebBrowser_->page()->isLoading()) {
    setWindowTitle(QString::fromLatin1(kViewerTitle) + QStringLiteral(" - working"));
    return;
  }
  timTimer_.stop();
  UpdateCaption();
}

QString frmBrowser::locationName() const {
  const QUrl address = brwWebBrowser_->url();
  const QString title = brwWebBrowser_->title();
  if (!title.isEmpty() && title != address.toString() && title != address.toDisplayString()) return title;
  if (address.isLocalFile()) return QFileInfo(address.toLocalFile()).fileName();
  return address.toDisplayString();
}

void frmBrowser::UpdateCaption() {
  setWindowTitle(QString::fromLatin1(kViewerTitle) + QStringLiteral(" - ") + locationName());
}

void frmBrowser::NavigateComplete() {
  UpdateCaption();
  const QString address = brwWebBrowser_->url().toString();
  if (address.isEmpty()) return;
  addressMuted_ = true;
  const int found = cboAddress_->findText(address, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (found >= 0) cboAddress_->removeItem(found);
  cboAddress_->insertItem(0, address);
  cboAddress_->setCurrentIndex(0);
  addressMuted_ = false;
}

void frmBrowser::navigateToAddressText() {
  if (addressMuted_) return;
  const QString text = cboAddress_->currentText().trimmed();
  if (text.isEmpty()) return;
  timTimer_.start();
  navigate(QUrl::fromUserInput(text, QDir::currentPath(), QUrl::AssumeLocalFile));
}

void frmBrowser::tbToolBar_ButtonClick(const QString& key) {
  timTimer_.start();
  if (key == QLatin1String("Back")) {
    brwWebBrowser_->back();
  } else if (key == QLatin1String("Forward")) {
    brwWebBrowser_->forward();
  } else if (key == QLatin1String("Refresh")) {
    brwWebBrowser_->reload();
  } else if (key == QLatin1String("Print")) {
    if (printCommand_) printCommand_(*brwWebBrowser_);
  } else if (key == QLatin1String("Stop")) {
    timTimer_.stop();
    brwWebBrowser_->stop();
    UpdateCaption();
  } else if (key == QLatin1String("Extras")) {
    const bool shown = tbToolBar_->findChild<QAction*>(QStringLiteral("Extras"))->isChecked();
    picAddress_->setVisible(shown);
    tbToolBar_->findChild<QAction*>(QStringLiteral("Print"))->setVisible(shown);
    tbToolBar_->findChild<QAction*>(QStringLiteral("Stop"))->setVisible(shown);
    LayOut();
  }
}

void frmBrowser::printWithDialog(QWebEngineView& view) {
  if (printer_) return;  // a page is being printed
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPointer<frmBrowser> self(this);
  QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get(), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  const int choice = dialog->exec();
  // The window may have been hidden, and so destroyed, while the dialog was open.
  if (!self || choice != QDialog::Accepted) return;
  printer_ = std::move(printer);
  connect(
      &view, &QWebEngineView::printFinished, this, [this](bool) { printer_.reset(); }, Qt::SingleShotConnection);
  view.print(printer_.get());
}

}  // namespace velmora::viewer
