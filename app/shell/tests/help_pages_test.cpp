// The help folder staged beside the program: a page of our own for every
// help context the program uses, reachable from the contents.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/shared/help_contexts.h"
#include "app/shared/show_help_topic.h"
#include "platform/qt/help/help_context_map.h"
#include "platform/qt/help/help_window.h"
#include "platform/qt/help/window_help_service.h"
#include "platform/qt/testing/fake_help.h"
#include "platform/qt/testing/qt_printers.h"

namespace velmora::shell {
namespace {

const QString kHelpFolder = QStringLiteral(VELMORA_BIN_DIR "/help");

constexpr int kContexts[] = {
    shared::HelpContexts::kProjectTab,
    shared::HelpContexts::kMethodTab,
    shared::HelpContexts::kRainfallTabDesignStorm,
    shared::HelpContexts::kRainfallTabHistoricalStorm,
    shared::HelpContexts::kWatershedTab,
    shared::HelpContexts::kFileButton,
    shared::HelpContexts::kRunButton,
    shared::HelpContexts::kSaveButton,
    shared::HelpContexts::kNolteMap,
    shared::HelpContexts::kCountyMap,
    shared::HelpContexts::kInvalidOutputFolder,
    shared::HelpContexts::kWelcomeDialog,
    shared::HelpContexts::kWatershedProperties,
    shared::HelpContexts::kWatershedLag,
    shared::HelpContexts::kLandUseAndSoilGroup,
    shared::HelpContexts::kTravelTime1,
    shared::HelpContexts::kTravelTime2,
    shared::HelpContexts::kChannelInformation,
    shared::HelpContexts::kWatershedWizardMap,
    shared::HelpContexts::kWatershedWizardWarnings,
    shared::HelpContexts::kNolteDialog,
    shared::HelpContexts::kRoutingModels,
    shared::HelpContexts::kMuskingum,
    shared::HelpContexts::kMuskingumCungeStandard,
    shared::HelpContexts::kKinematicWave,
    shared::HelpContexts::kMuskingumCunge8Point,
    shared::HelpContexts::kModifiedPuls,
    shared::HelpContexts::kStepsCalculator,
    shared::HelpContexts::kDetentionGeneral,
    shared::HelpContexts::kDetentionPond,
    shared::HelpContexts::kDetentionPump,
    shared::HelpContexts::kDiversionDialog,
    shared::HelpContexts::kJunctionDialog,
    shared::HelpContexts::kRetrievalDialog,
};

QString contentsOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

TEST(HelpPages, EveryContextOfTheProgramHasAPageOfItsOwnListedInTheContents) {
  const gui::HelpContextMap map(kHelpFolder);
  ASSERT_FALSE(map.contentsPage().isEmpty()) << "no help staged in " << kHelpFolder.toStdString();
  const QString contents = contentsOf(map.contentsPage());
  for (int context : kContexts) {
    const QString name = map.mappedName(context);
    ASSERT_FALSE(name.isEmpty()) << "no page for context " << context;
    const QString page = map.pageOf(context);
    EXPECT_EQ(QFileInfo(page).fileName(), name) << context;
    EXPECT_TRUE(contentsOf(page).contains("<h2>")) << name.toStdString();
    EXPECT_TRUE(contents.contains("href=\"" + name + "\"")) << name.toStdString() << " is not in the contents";
  }
}

TEST(HelpPages, TheWatershedPageTellsHowToLinkElements) {
  const gui::HelpContextMap map(kHelpFolder);
  const QString page = contentsOf(map.pageOf(shared::HelpContexts::kWatershedTab));
  EXPECT_TRUE(page.contains("Shift")) << "linking by Shift+drag is not explained";
}

TEST(HelpPages, ShowHelpTopicOpensTheStagedPage) {
  gui::WindowHelpService help(kHelpFolder);
  shared::ShowHelpTopic(help, shared::HelpContexts::kRunButton);
  ASSERT_NE(help.window(), nullptr);
  EXPECT_EQ(QFileInfo(help.window()->currentPage()).fileName(), "run_button.html");
  shared::ShowHelpTopic(help, 0);
  EXPECT_EQ(QFileInfo(help.window()->currentPage()).fileName(), "index.html");

  gui::testing::FakeHelp fake;
  QWidget owner;
  shared::ShowHelpTopic(fake, shared::HelpContexts::kWelcomeDialog, &owner);
  ASSERT_EQ(fake.requests().size(), 1u);
  EXPECT_EQ(fake.requests().front().context, 28);
  EXPECT_EQ(fake.requests().front().owner, &owner);
}

}  // namespace
}  // namespace velmora::shell
