#pragma once

// Retrieval: the kind part of a retrieval element, a view over its
// Retrieval node. Such an element brings a hydrograph into the network in
// one of two ways: as a retrieval it takes up the hydrograph that a
// diversion diverts or a detention pumps, named by hydro_name; as an input
// hydrograph it reads a flow hydrograph from a record of an HEC-DSS file
// (file name, pathname parts A, B, C, E, F and the drainage area). The
// isretrieval attribute tells which.
//
// HECDSSHydrographInput is created by the first file-name, area or pathname
// write (as the last child, with an empty Filename and Pathname) and is
// never removed.

#include <memory>
#include <string>

#include "model/kind_part.h"
#include "platform/core/value.h"
#include "serith/pathname.h"

namespace velmora::model {

class Retrieval : public KindPart {
 public:
  // Made by its Element.
  explicit Retrieval(std::weak_ptr<Element> parent) : KindPart(std::move(parent), "Retrieval") {}

  // The name of the diverted or pumped hydrograph to retrieve; a null value
  // stores "".
  std::string hydro_name() const;
  void hydro_name(const core::Value& value);
  // The first diversion or detention, in collection order, that diverts or
  // pumps under hydro_name (letter case ignored); null when none does or
  // hydro_name is empty.
  std::shared_ptr<Element> SourceElement() const;

  // True when the isretrieval attribute is missing, else its boolean
  // reading: true retrieves a hydrograph of the network, false reads an
  // input hydrograph.
  bool IsRetrievel() const;
  void IsRetrievel(bool value);

  // The input hydrograph's HEC-DSS file; "" when there is none. An empty
  // text written changes nothing.
  std::string HECDSSFileName() const;
  void HECDSSFileName(const std::string& fileName);
  // The area attribute as stored (a text value), or an empty value when
  // there is none. An empty value written changes nothing (beyond creating
  // the input-hydrograph node).
  core::Value Area() const;
  void Area(const core::Value& value);
  // The area by the sign convention: zero or more is square miles, a
  // negative value minus the acres; 0 when none is stored.
  double AreaInSqMi() const;
  double AreaInAcres() const;

  // A new pathname with the stored parts A, B, C, E and F of the input
  // hydrograph's record (blank when none is stored; the D part is never
  // stored). The part lets of Pathname upper-case the texts.
  serith::Pathname DSSPathname() const;
  // Replaces the stored parts by the pathname's A, B, C, E and F, creating
  // the input-hydrograph node when missing. An input-hydrograph node without
  // a Pathname child fails before anything is written.
  void DSSPathname(const serith::Pathname& pathname);

 private:
  friend class Element;
  void AttachNode(const xml::Node& elementNode) { BindTo(elementNode); }
  xml::Node InputNode() const { return node_.childElement("HECDSSHydrographInput"); }
  // The input-hydrograph node, created when missing.
  xml::Node RequireInputNode();
  xml::Node NewHydrographInputNode() const;
  double StoredArea() const;
  static serith::Pathname PathnameFromXML(const xml::Node& pathname);
  void StorePathname(const serith::Pathname& pathname);
};

}  // namespace velmora::model
