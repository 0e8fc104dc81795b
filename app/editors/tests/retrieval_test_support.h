#pragma once

// Fixtures of the retrieval dialog's and the catalogue browser's tests: a
// project made from the template with a retrieval element and the
// diversion and detention whose hydrographs it may take, and a small work
// database written by our HEC-DSS library.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QString>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/testing/app_test_support.h"
#include "model/detention.h"
#include "model/diversion.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/retrieval.h"
#include "platform/core/date_time.h"
#include "serith/dss_database.h"
#include "serith/irreg_time_series.h"
#include "serith/paired_data.h"
#include "serith/regular_time_series.h"

namespace velmora::editors::testing {

class RetrievalProject : public shared::testing::TemplateProject {
 public:
  RetrievalProject() {
    auto elements = project().Elements();
    elements->Add("DV001", model::etDiversion)->Diversion()->Diversion_hydro_name("DIV1");
    elements->Add("DE001", model::etDetention)->Detention()->Pumped_hydrograph_name("Pump1");
    elements->Add("DV002", model::etDiversion);  // no hydrograph name: not listed
    retrieval_ = elements->Add("RT001", model::etRetrieval);
  }

  const std::shared_ptr<model::Element>& element() { return retrieval_; }
  model::Retrieval& retrieval() { return *retrieval_->Retrieval(); }
  std::string file(const std::string& name) const { return (folder() / name).string(); }

 private:
  std::shared_ptr<model::Element> retrieval_;
};

// The pathnames the work database holds: the browser keeps the flow records
// of the standard intervals.
inline const std::vector<std::string>& workDatabasePathnames() {
  static const std::vector<std::string> kPathnames = {
      "/PROJ/WS001/FLOW//15MIN/RUN/", "/PROJ/WS001/FLOW//1HOUR/RUN/",  "/PROJ/WS001/FLOW-OBS//1DAY/GAGE/",
      "/PROJ/JN001/FLOW//15MIN/RUN/", "/PROJ/WS001/STAGE//15MIN/RUN/", "/PROJ/WS001/PRECIP-INC//15MIN/RUN/",
      "/PROJ/WS001/FLOW//1WEEK/RUN/", "/PROJ/WS001/FLOW//1MON/RUN/",   "/PROJ/WS001/FLOW//10MIN/RUN/",
  };
  return kPathnames;
}

// A work database written through our library: regular series under the
// pathnames above, an irregular flow record (IR-DAY), and two records of
// /PROJ/DV001/FLOW/.../1HOUR/RUN/ that differ only in their D part (two
// date blocks; our library keeps a regular series under one name, so they
// are stored as paired data, which keeps its D part).
inline void writeWorkDatabase(const std::string& path) {
  serith::DSSDatabase database;
  database.setName(path);
  database.Connect(true);
  for (const std::string& name : workDatabasePathnames()) {
    serith::RegularTimeSeries series;
    series.setStarting(*core::DateTime::fromCivil({2004, 3, 5, 0, 0, 0}));
    series.setValueCount(4);
    for (int i = 0; i < 4; ++i) series.setValue(i, 10.0f * static_cast<float>(i));
    series.setTsUnits("CFS");
    series.setTsType("INST-VAL");
    series.Pathname().setName(name);
    series.Store(database);
  }
  serith::IrregTimeSeries gauge;
  gauge.Pathname().setName("/PROJ/GAGE/FLOW//IR-DAY/OBS/");
  gauge.setTsUnits("CFS");
  gauge.setTsType("INST-VAL");
  gauge.setValueCount(1);
  gauge.setDateTime(0, *core::DateTime::fromCivil({2004, 3, 5, 10, 30, 0}));
  gauge.setValue(0, 5.0f);
  gauge.Store(database);
  for (const char* block : {"01MAR2004", "01APR2004"}) {
    serith::PairedData blocks;
    blocks.SetNcurveNord(1, 2);
    blocks.setXValue(0, 0.0f);
    blocks.setXValue(1, 1.0f);
    blocks.setYValue(0, 0, 1.0f);
    blocks.setYValue(0, 1, 2.0f);
    blocks.Pathname().setName(std::string("/PROJ/DV001/FLOW/") + block + "/1HOUR/RUN/");
    blocks.Store(database);
  }
  database.Disconnect();
}

// The node reached from the tree's root through these texts; null when
// there is none.
inline QTreeWidgetItem* nodeAt(QTreeWidget& tree, const QStringList& texts) {
  QTreeWidgetItem* node = tree.topLevelItem(0);
  for (const QString& text : texts) {
    QTreeWidgetItem* next = nullptr;
    for (int k = 0; node != nullptr && k < node->childCount(); ++k) {
      if (node->child(k)->text(0) == text) next = node->child(k);
    }
    node = next;
  }
  return node;
}

// Clicks (or double-clicks) a node as a user does: its parents opened, the
// click on its text.
inline void clickNode(QTreeWidget& tree, QTreeWidgetItem* node, bool twice = false) {
  ASSERT_NE(node, nullptr);
  for (QTreeWidgetItem* parent = node->parent(); parent != nullptr; parent = parent->parent()) {
    parent->setExpanded(true);
  }
  tree.scrollToItem(node);
  const QPoint at = tree.visualItemRect(node).center();
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
  // A user's double click: the first click, then the second press.
  if (twice) QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
}

// The catalogue files left in the user's private temporary folder.
inline QStringList catalogueFilesLeft() {
  const QDir folder(QDir::temp().filePath(QString("velmora-%1").arg(::getuid())));
  return folder.entryList({"*.dsc"}, QDir::Files);
}

}  // namespace velmora::editors::testing
