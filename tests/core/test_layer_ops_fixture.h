/*
 * Builds layer contents for tests and hands back slot numbers, which the accessors turn into
 * references on the current layer. Segments, circles and ellipses go through the layer's own Add
 * methods. Constructions, groups and animations are filled in field by field, so their counts and
 * last-slot indexes have to be kept in step by hand. Deletion is a bit in an element's Kind word:
 * a deleted element stays in its slot and can still be looked up.
 */
#pragma once
// A drawing fixture for the operations on a whole layer: builders for every
// element kind on the current layer, and for the constructions, groups and
// animations that other parts of the program make (put straight into their
// tables here).
#include <memory>
#include <vector>

#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "test_bezier_fixture.h"

class LayerOpsFixture : public CurveFixture {
 protected:
  using Ref = std::pair<uint64_t, int32_t>;  // (type, slot)

  TCircle& circle(int32_t i) { return SlotTable::Slot(layer().Circles, i); }
  TEllipse& ellipse(int32_t i) { return SlotTable::Slot(layer().Ellipses, i); }
  TFunction& function(int32_t i) { return SlotTable::Slot(layer().Functions, i); }
  TGroup& group(int32_t i) { return SlotTable::Slot(layer().Groups, i); }
  TAnim& anim(int32_t i) { return SlotTable::Slot(layer().AnimatedObject, i); }

  int32_t Seg(int32_t a, int32_t b) { return layer().AddSegment(a, b, CGraphModule::Segment); }
  // All arguments are point slots of the same integer type, so a wrong order still compiles. The
  // centre comes last here, while Ell begins with its f1 and f2 points.
  int32_t Circ(int32_t org, int32_t ext, int32_t centre) {
    return layer().AddCircle(org, ext, centre, CGraphModule::Circle);
  }
  int32_t Ell(int32_t f1, int32_t f2, int32_t org, int32_t ext) {
    return layer().AddEllipse(f1, f2, org, ext, CGraphModule::Ellipse);
  }

  // A live construction with the given argument and result references
  // (results take the constructions' Integer types).
  int32_t AddConstruction(const std::vector<Ref>& args, const std::vector<Ref>& results = {}) {
    // The references are stored as given, with no check that the slots exist, so a test may also
    // name elements that are not there.
    TLayer& L = layer();
    auto f = std::make_shared<TFunction>();
    f->Kind = CGraphModule::Func;
    f->FunctionToken = 7;
    for (const Ref& a : args) {
      f->ArgumentElementsType.push_back(a.first);
      f->ArgumentElementsIndex.push_back(a.second);
    }
    for (const Ref& r : results) {
      // The cast narrows a 64-bit type to 32 bits, so a result type must fit into 32 bits to keep
      // its value.
      f->ResultatsType.push_back(static_cast<int32_t>(r.first));
      f->ResultatsIndex.push_back(r.second);
    }
    // The counts are fields apart from the lists and must agree with them: two arguments and one
    // result give 2 and 1.
    f->ArgumentElementsNbr = static_cast<int32_t>(args.size());
    f->ResultatsNbr = static_cast<int32_t>(results.size());
    L.Functions.push_back(std::move(f));
    // This is the slot of the last entry, not the number of entries: the first construction in an
    // empty table gives 0.
    L.FunctionsIndex = static_cast<int32_t>(L.Functions.size()) - 1;
    return L.FunctionsIndex;
  }

  int32_t AddGroupOf(const std::vector<Ref>& members) {
    TLayer& L = layer();
    auto g = std::make_shared<TGroup>();
    g->Kind = CGraphModule::Group;
    // Types and slots go into two parallel lists, so entry i of both describes one member. The
    // members themselves are not changed.
    for (const Ref& m : members) {
      g->ElementKind.push_back(m.first);
      g->ElementIndex.push_back(m.second);
    }
    g->NbrElementsInGroup = static_cast<int32_t>(members.size());
    L.Groups.push_back(std::move(g));
    L.GroupsIndex = static_cast<int32_t>(L.Groups.size()) - 1;
    return L.GroupsIndex;
  }

  // The erased argument goes into the record's own CanBeErased field; the deleted bit in Kind,
  // which Deleted tests, is not touched.
  int32_t AddAnimation(const Ref& object, const Ref& trajectory, bool erased = false) {
    TLayer& L = layer();
    auto a = std::make_shared<TAnim>();
    a->Kind = CGraphModule::ObjectAnimatedDef;
    a->ObjectKind = object.first;
    a->ObjectIndex = object.second;
    a->TrajectoryKind = trajectory.first;
    a->TrajectoryIndex = trajectory.second;
    a->CanBeErased = erased;
    L.AnimatedObject.push_back(std::move(a));
    L.AnimatedObjectIndex = static_cast<int32_t>(L.AnimatedObject.size()) - 1;
    return L.AnimatedObjectIndex;
  }

  static bool Deleted(uint64_t kind) { return CGraphModule::IsOfKind(kind, CGraphModule::CanbeDeleted); }
  bool PointDeleted(int32_t i) { return Deleted(point(i).Kind); }
  bool SegmentDeleted(int32_t i) { return Deleted(segment(i).Kind); }
  bool CircleDeleted(int32_t i) { return Deleted(circle(i).Kind); }
  bool EllipseDeleted(int32_t i) { return Deleted(ellipse(i).Kind); }
  bool CurveDeleted(int32_t i) { return Deleted(curve(i).Kind); }
  // Adds the bit and keeps the others. Nothing else is updated, so drawing-order entries and
  // references to the element remain.
  static void Delete(SlotKind& kind) { kind |= CGraphModule::CanbeDeleted; }

  // The (type, slot) of every drawing-order entry, in order.
  std::vector<Ref> Order() {
    // Types are copied as stored, so bits beyond the plain kind would show up in a comparison.
    std::vector<Ref> order;
    for (const auto& e : layer().DrawingOrderList) order.emplace_back(e->Type, e->Index);
    return order;
  }
};
