#include "platform/qt/diagram/diagram_printer.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QPainter>
#include <QPrinter>
#include <filesystem>
#include <stdexcept>

#include "platform/core/file_changes.h"
#include "platform/core/file_replacement.h"
#include "platform/qt/diagram/diagram_link.h"
#include "platform/qt/diagram/diagram_node.h"
#include "platform/qt/diagram/diagram_view.h"
#include "platform/qt/diagram/print_fit.h"

namespace velmora::gui {

namespace {

constexpr double kTitlePoints = 12.0;
// Space between the title or page line and the diagram, in lines of text.
constexpr double kBandGap = 0.5;

// What the diagram's items cover, in twips; empty for an empty diagram.
QRectF diagramExtent(const DiagramView& view) {
  QRectF extent;
  for (const DiagramNode* node : view.nodes()) {
    extent = extent.united(node->sceneBoundingRect());
    for (const DiagramLink* link : node->outLinks()) extent = extent.united(link->sceneBoundingRect());
  }
  return extent;
}

QString withPageNumber(QString text, int page) { return text.replace("<PAGE>", QString::number(page)); }

bool paintPage(DiagramView& view, QPrinter& printer, const QString& title, const DiagramPageLine& pageLine) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
  const int pageNumber = 1;

  QFont titleFont(view.font(), &printer);
  titleFont.setBold(true);
  titleFont.setPointSizeF(kTitlePoints);
  const QFont lineFont(view.font(), &printer);
  const double titleHeight = QFontMetricsF(titleFont, &printer).height();
  const double lineHeight = QFontMetricsF(lineFont, &printer).height();

  painter.setPen(Qt::black);
  painter.setFont(titleFont);
  painter.drawText(QRectF(page.left(), page.top(), page.width(), titleHeight), Qt::AlignHCenter | Qt::AlignTop, title);
  painter.setFont(lineFont);
  const QRectF bottom(page.left(), page.bottom() - lineHeight, page.width(), lineHeight);
  painter.drawText(bottom, Qt::AlignLeft | Qt::AlignBottom, withPageNumber(pageLine.left, pageNumber));
  painter.drawText(bottom, Qt::AlignHCenter | Qt::AlignBottom, withPageNumber(pageLine.centre, pageNumber));
  painter.drawText(bottom, Qt::AlignRight | Qt::AlignBottom, withPageNumber(pageLine.right, pageNumber));

  const QRectF source = diagramExtent(view);
  const QRectF room = page.adjusted(0, titleHeight * (1 + kBandGap), 0, -lineHeight * (1 + kBandGap));
  const QRectF target = fitOnPage(source.size(), room, printer.logicalDpiX(), printer.logicalDpiY());
  if (!target.isEmpty()) {
    QGraphicsItem* selected = view.selectedNode();
    if (selected == nullptr) selected = view.selectedLink();
    if (selected != nullptr) selected->setSelected(false);
    view.scene()->render(&painter, target, source, Qt::IgnoreAspectRatio);
    if (selected != nullptr) selected->setSelected(true);
  }
  return painter.end();
}

}  // namespace

bool DiagramPrinter::print(DiagramView& view, QPrinter& printer, const QString& title,
                           const DiagramPageLine& pageLine) {
  printer.setDocName(title);
  printer.setFullPage(false);
  const QString target = printer.outputFileName();
  if (printer.outputFormat() != QPrinter::PdfFormat || target.isEmpty()) {
    return paintPage(view, printer, title, pageLine);
  }
  try {
    core::replaceFileByPath(
        std::filesystem::path(target.toStdString()),
        [&](const std::filesystem::path& temporary) {
          printer.setOutputFileName(QString::fromStdString(temporary.string()));
          const bool printed = paintPage(view, printer, title, pageLine);
          printer.setOutputFileName(target);
          if (!printed) throw std::runtime_error("the PDF file could not be written");
        },
        core::notRecorded());
  } catch (const std::exception&) {
    printer.setOutputFileName(target);
    return false;
  }
  return true;
}

}  // namespace velmora::gui
