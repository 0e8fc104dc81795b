#include "app/shell/common/frm_about.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell/rules/version_info.h"
#include "platform/qt/icon_set.h"
#include "platform/qt/services/messages.h"

namespace velmora::shell {

QString frmAbout::versionText() {
  return QStringLiteral("Version %1.%2, build %3")
      .arg(VersionInfo::kMajor)
      .arg(VersionInfo::kMinor)
      .arg(VersionInfo::kRevision);
}

frmAbout::frmAbout(QWidget* owner, std::function<void()> registerAssociation)
    : QDialog(owner), registerAssociation_(std::move(registerAssociation)), association_(new QLabel(this)) {
  setObjectName("frmAbout");
  setWindowTitle(QStringLiteral("About ") + gui::Messages::kProgramTitle);
  setWindowIcon(gui::IconSet::picture("Program"));

  auto* strip = new QFrame(this);
  strip->setAutoFillBackground(true);
  QPalette white = strip->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  strip->setPalette(white);
  auto* picture = new QLabel(strip);
  picture->setObjectName("picIcon");
  picture->setPixmap(gui::IconSet::picture("Program").pixmap(32, 32));
  picture->setFixedSize(32, 32);
  auto* title = new QLabel(VersionInfo::kProductName, strip);
  title->setObjectName("lblTitle");
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.4);
  title->setFont(bold);
  auto* stripLayout = new QHBoxLayout(strip);
  stripLayout->addWidget(picture);
  stripLayout->addWidget(title, 1);

  auto* version = new QLabel(versionText(), this);
  version->setObjectName("lblVersion");
  auto* comments = new QLabel(VersionInfo::kComments, this);
  comments->setObjectName("lblComments");
  auto* description = new QLabel(VersionInfo::kFileDescription, this);
  description->setObjectName("lblDescription");

  association_->setObjectName("lblAssociation");
  association_->setText(tr("Set .velmo file association to this program"));
  association_->setToolTip(tr("Sets this program as the shell handler for *.velmo files"));
  QFont underlined = association_->font();
  underlined.setUnderline(true);
  association_->setFont(underlined);
  QPalette link = association_->palette();
  link.setColor(QPalette::WindowText, link.color(QPalette::Highlight));
  association_->setPalette(link);
  association_->setCursor(Qt::PointingHandCursor);
  association_->installEventFilter(this);

  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName("cmdOK");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(association_);
  buttons->addStretch(1);
  buttons->addWidget(ok);

  auto* body = new QVBoxLayout;
  body->setContentsMargins(12, 8, 12, 12);
  body->addWidget(version);
  body->addWidget(comments);
  body->addWidget(description);
  body->addSpacing(8);
  body->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(strip);
  layout->addLayout(body);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  ok->setFocus(Qt::OtherFocusReason);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == association_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    accept();
    if (registerAssociation_) registerAssociation_();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace velmora::shell
