#pragma once

// Subshed: the kind part of a subbasin element, a view over the element's
// Subshed_Table. 21 value children (areas, lag, loss and Nolte settings)
// read and write their text when called, two derived properties convert the
// stored area, and four row tables hold the land-use, channelized-area,
// Nolte and travel-time rows. Every child must be present; a missing one
// fails its get or let.
//
// Area sign convention of Area (Areasqmi): zero or more is square miles, a
// negative value is minus the acres (640 to the square mile), a text that
// is no number counts as 0. AreaNolte is always acres.
//
// The tables are built on their first get and then kept: every get gives
// the same table, so rows added or removed through it are seen by all
// holders; a table first kept inside a write that rolls back is built
// again on the next get (model/write_all_or_nothing.h). A set of null
// drops the kept table; the next get builds it anew.
// A first get removes the template's placeholder row (RowID "") from the
// document; readers that must leave the project exactly as it is (the
// analysis) take the ...AsStored tables instead: the kept table when there
// is one, else a table read for reading alone that leaves the document
// untouched; it is kept for the next read until a kept table is made or
// set (hold the pointer while walking its rows).

#include <memory>
#include <string>

#include "model/kind_part.h"
#include "model/subshed_tables.h"
#include "platform/core/value.h"

namespace velmora::model {

class Subshed : public KindPart, public std::enable_shared_from_this<Subshed> {
 public:
  // Made by its Element.
  explicit Subshed(std::weak_ptr<Element> parent) : KindPart(std::move(parent), "Subshed_Table") {}

  std::shared_ptr<model::LossRates> LossRates();
  void LossRates(std::shared_ptr<model::LossRates> table) { keep(lossRates_, storedLossRates_, std::move(table)); }
  std::shared_ptr<model::NolteImpers> NolteImpers();
  void NolteImpers(std::shared_ptr<model::NolteImpers> table) {
    keep(nolteImpers_, storedNolteImpers_, std::move(table));
  }
  std::shared_ptr<model::Travelers> Travelers();
  void Travelers(std::shared_ptr<model::Travelers> table) { keep(travelers_, storedTravelers_, std::move(table)); }
  std::shared_ptr<model::BasinNs> BasinNs();
  std::shared_ptr<const model::LossRates> LossRatesAsStored() const;
  std::shared_ptr<const model::NolteImpers> NolteImpersAsStored() const;
  std::shared_ptr<const model::Travelers> TravelersAsStored() const;
  std::shared_ptr<const model::BasinNs> BasinNsAsStored() const;

  // Text of Areasqmi, under the area sign convention.
  std::string Area() const;
  void Area(const core::Value& value);
  // Text of the Nolte-method area, acres.
  std::string AreaNolte() const;
  void AreaNolte(const core::Value& value);
  double AreaInSqMi() const;
  double AreaInAcres() const;

  // Mean elevation, ft.
  std::string Elev() const;
  void Elev(const core::Value& value);
  // 1 lag from the travel times, 2 from basin "n", 3 the given Lag.
  std::string Lag_switch() const;
  void Lag_switch(const core::Value& value);
  // Given lag, minutes.
  std::string Lag() const;
  void Lag(const core::Value& value);
  // Precipitation zone 1 to 3 of the county design storm.
  std::string Precip_Zone() const;
  void Precip_Zone(const core::Value& value);
  // Longest watercourse and the length along it to the centroid, ft.
  std::string Length() const;
  void Length(const core::Value& value);
  std::string Lca() const;
  void Lca(const core::Value& value);
  // Watercourse slope, ft/ft.
  std::string Slope() const;
  void Slope(const core::Value& value);
  // True: basin "n" is the given basin_n; false: computed from BasinNs.
  bool basin_n_bol() const;
  void basin_n_bol(bool value);
  std::string basin_n() const;
  void basin_n(const core::Value& value);
  // True: the impervious area is the given Pct_Imp (percent).
  bool Pct_Imp_bol() const;
  void Pct_Imp_bol(bool value);
  std::string Pct_Imp() const;
  void Pct_Imp(const core::Value& value);
  // True: the loss rate is the given Inf_Rate (in/hr); false: computed
  // from LossRates.
  bool Inf_Rate_bol() const;
  void Inf_Rate_bol(bool value);
  std::string Inf_Rate() const;
  void Inf_Rate(const core::Value& value);
  // True: the rows of that table are percentages or fractions of the
  // subbasin; false: areas.
  bool SpecFractionBasinN() const;
  void SpecFractionBasinN(bool value);
  bool SpecFractionLossRate() const;
  void SpecFractionLossRate(bool value);
  bool SpecFractionNolteimper() const;
  void SpecFractionNolteimper(bool value);
  // Whether the overland row "ROF", the gutter row "RGUT" and the channel
  // and pipe rows count in the travel time.
  bool UseOverland() const;
  void UseOverland(bool value);
  bool UseGutter() const;
  void UseGutter(bool value);
  bool UseChannelPipe() const;
  void UseChannelPipe(bool value);
  // Whether a travel-time row of the kind counts: the choice of its kind.
  bool CountsReach(ReachKind kind) const;

 private:
  friend class Element;
  void AttachNode(const xml::Node& elementNode) { BindTo(elementNode); }
  // Areasqmi as a number, 0 when it is none.
  double StoredArea() const;

  // The kept table of that member, built on its first get.
  template <class Table>
  std::shared_ptr<Table> Kept(std::shared_ptr<Table> Subshed::*kept, std::shared_ptr<const Table> Subshed::*stored,
                              const char* name);
  // A table set replaces the kept one and drops the one read for reading.
  template <class Table>
  static void keep(std::shared_ptr<Table>& kept, std::shared_ptr<const Table>& stored, std::shared_ptr<Table> table) {
    kept = std::move(table);
    stored.reset();
  }

  std::shared_ptr<model::LossRates> lossRates_;
  std::shared_ptr<model::NolteImpers> nolteImpers_;
  std::shared_ptr<model::Travelers> travelers_;
  std::shared_ptr<model::BasinNs> basinNs_;
  // The tables read for reading alone (...AsStored) while none is kept.
  mutable std::shared_ptr<const model::LossRates> storedLossRates_;
  mutable std::shared_ptr<const model::NolteImpers> storedNolteImpers_;
  mutable std::shared_ptr<const model::Travelers> storedTravelers_;
  mutable std::shared_ptr<const model::BasinNs> storedBasinNs_;
};

}  // namespace velmora::model
