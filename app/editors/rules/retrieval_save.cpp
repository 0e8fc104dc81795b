#include "app/editors/rules/retrieval_save.h"

#include <QDir>
#include <QFileInfo>

#include "app/editors/rules/area_field.h"
#include "app/editors/rules/field_text.h"
#include "app/editors/rules/model_write.h"
#include "app/shared/rules/element_id_rule.h"
#include "app/shared/rules/read_tolerant.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/retrieval.h"
#include "platform/base/ascii_text.h"
#include "platform/core/component_error.h"
#include "platform/core/value.h"
#include "platform/qt/services/messages.h"
#include "serith/pathname.h"

namespace velmora::editors {
namespace {

// The source option as loading chooses it: from source when the stored
// flag is missing or cannot be read.
bool storedFromSource(const model::Retrieval& retrieval) {
  return shared::ReadTolerant::value([&] { return retrieval.IsRetrievel(); }).value_or(true);
}

// The stored area as loading reads it: an area never stored is 0.
std::string storedArea(const model::Retrieval& retrieval) {
  const std::string area = FieldText::loaded([&] { return retrieval.Area().toText(); });
  return area.empty() ? std::string("0") : area;
}

// The members as loading reads them: a retrieval that lacks its Retrieval
// part, or its hydro_name, holds none.
std::string storedName(const model::Retrieval& retrieval) {
  return FieldText::loaded([&] { return retrieval.hydro_name(); });
}
serith::Pathname storedPathname(const model::Retrieval& retrieval) {
  return shared::ReadTolerant::unlessMissing([&] { return retrieval.DSSPathname(); }).value_or(serith::Pathname());
}
std::string storedFile(const model::Retrieval& retrieval) {
  return FieldText::loaded([&] { return retrieval.HECDSSFileName(); });
}

// The parts the model stores of a pathname (it keeps no D part).
bool sameParts(const serith::Pathname& one, const serith::Pathname& other) {
  return one.Apart() == other.Apart() && one.Bpart() == other.Bpart() && one.Cpart() == other.Cpart() &&
         one.Epart() == other.Epart() && one.Fpart() == other.Fpart();
}

}  // namespace

QString RetrievalSave::invalidSourceText() {
  return "The file path entered in the Source field is not valid.\nProvide a valid file name, or clear the field.";
}

QString RetrievalSave::invalidPathnameText() {
  return "The HEC-DSS pathname entered in the Pathname field is not valid.\n"
         "Provide a valid HEC-DSS pathname, or clear the field.";
}

QString RetrievalSave::catalogMissingText() {
  return "The HEC-DSS catalog cannot be displayed because the HEC-DSS file specified does not exist.";
}

const RetrievalSave::Fields& RetrievalSave::fields() {
  static const Fields table{
      Fields::elementId(&RetrievalValues::id),
      Fields::comments(&RetrievalValues::comment),
      Fields::outputSwitch(&RetrievalValues::sendHydrograph),
  };
  return table;
}

RetrievalValues RetrievalSave::load(const model::Element& element, gui::Messages& messages, QWidget* owner) {
  const model::Retrieval& retrieval = *element.Retrieval();
  RetrievalValues values;
  fields().load(element, values);
  values.fromSource = storedFromSource(retrieval);

  values.pathname = pathnameText(storedPathname(retrieval));
  values.sourceFile = QString::fromStdString(storedFile(retrieval)).trimmed();
  // An area never stored reads as 0, in acres.
  const AreaField::OnScreen area = AreaField::load(storedArea(retrieval));
  values.area = area.text;
  values.squareMiles = area.squareMiles;

  // Hydrograph names are compared without regard to letter case, as the
  // diagram and the run match them.
  const std::string stored = storedName(retrieval);
  for (const model::HydroNames& name : element.Parent()->GetHydrographNames()) {
    if (name.HydrographName.empty()) continue;
    if (values.sourceIndex < 0 && base::equalsIgnoringCase(name.HydrographName, stored)) {
      values.sourceIndex = int(values.sourceNames.size());
    }
    values.sourceNames << QString::fromStdString(name.HydrographName);
  }
  if (!stored.empty() && values.sourceIndex < 0) {
    messages.show(owner, gui::MessageIcon::Exclamation, removedTitle(), removedText());
  }
  values.sourceText = values.sourceIndex >= 0 ? values.sourceNames[values.sourceIndex] : QString();
  return values;
}

PageVerdict RetrievalSave::save(RetrievalValues& values, model::Element& element, gui::Messages& messages,
                                QWidget* owner) {
  if (!shared::ElementIdRule::validate(values.id, element, messages, owner)) {
    return PageVerdict::refused("txtElemID", PageVerdict::Mark::SelectAll);
  }
  return ModelWrite::guarded(messages, owner, element, [&] {
    model::Retrieval& retrieval = *element.Retrieval();
    fields().store(values, element);
    // The list shows a stored name in the letter case of its diversion or
    // detention, and nothing for a name none of them gives any more: a
    // source the user left as it was keeps its stored name.
    const std::string chosen = values.sourceText.toStdString();
    if (!chosen.empty() && !base::equalsIgnoringCase(chosen, storedName(retrieval))) retrieval.hydro_name(chosen);
    // The input frame is written only where it differs from what is
    // stored, so that a retrieval from source gains no empty input block.
    if (values.fromSource != storedFromSource(retrieval)) retrieval.IsRetrievel(values.fromSource);
    serith::Pathname pathname;
    if (values.pathname.trimmed().isEmpty()) {
      if (!storedPathname(retrieval).IsBlank()) retrieval.DSSPathname(pathname);
    } else if (parsePathname(values.pathname, pathname) && !sameParts(pathname, storedPathname(retrieval))) {
      retrieval.DSSPathname(*pathname.Clone());
    }
    const std::string file = values.sourceFile.trimmed().toStdString();
    if (file != QString::fromStdString(storedFile(retrieval)).trimmed().toStdString()) {
      retrieval.HECDSSFileName(file);
    }
    if (!AreaField::readsAs(storedArea(retrieval), {values.area, values.squareMiles})) {
      retrieval.Area(core::Value(*AreaField::store(values.area, values.squareMiles)));
    }
    return PageVerdict::ok();
  });
}

QString RetrievalSave::pathnameText(const serith::Pathname& pathname) {
  return pathname.IsBlank() ? QString() : QString::fromStdString(pathname.Name()).trimmed();
}

bool RetrievalSave::parsePathname(const QString& text, serith::Pathname& pathname) {
  serith::Pathname parsed;
  try {
    parsed.setName(text.trimmed().toStdString());
  } catch (const core::ComponentError&) {
    return false;
  }
  pathname = parsed;
  return true;
}

bool RetrievalSave::acceptsPathname(const QString& text) {
  serith::Pathname ignored;
  return text.trimmed().isEmpty() || parsePathname(text, ignored);
}

QString RetrievalSave::projectFolder(const model::Element& element) {
  try {
    const std::string loaded = element.Parent()->Parent()->Parent()->LastPathnameLoaded();
    if (loaded.empty()) return QString();
    return QFileInfo(QString::fromStdString(loaded)).absolutePath();
  } catch (const core::ComponentError&) {
    return QString();  // the project has been released: no folder
  }
}

QString RetrievalSave::sourceFilePath(const QString& text, const QString& projectFolder) {
  const QString path = text.trimmed();
  if (path.isEmpty() || QDir::isAbsolutePath(path) || projectFolder.isEmpty()) return path;
  return QDir::cleanPath(QDir(projectFolder).filePath(path));
}

bool RetrievalSave::sourceFileExists(const QString& text, const QString& projectFolder) {
  const QString path = sourceFilePath(text, projectFolder);
  return !path.isEmpty() && QFileInfo(path).isFile();
}

bool RetrievalSave::acceptsSourceFile(const QString& text, const QString& projectFolder) {
  return text.trimmed().isEmpty() || sourceFileExists(text, projectFolder);
}

}  // namespace velmora::editors
