/*
 * Copies a token's row of the construction table into a construction, sizing its paired type and
 * index arrays to the row's counts.
 */
#include "model/constructions/FunctionShapes.h"

#include "model/constructions/ConstructionTokens.h"
#include "model/constructions/TFunction.h"

namespace FunctionShapes {
void Shape(TFunction& f, int32_t token) {
  const ConstructionTokens::Row* row = ConstructionTokens::Find(token);
  if (!row) return;
  const auto arity = static_cast<size_t>(row->arity);
  const auto results = static_cast<size_t>(row->resultCount);
  f.FunctionToken = token;
  f.IntArgumentsNbr = 0;
  f.DblArgumentsNbr = 0;
  f.BooleanArgumentsNbr = 0;
  f.ArgumentElementsNbr = row->arity;
  f.ResultatsNbr = row->resultCount;
  // Only the first arity entries of the row are taken, so types and indexes stay parallel: an
  // arity of 2 copies entries 0 and 1.
  f.ArgumentElementsType.assign(row->arguments.begin(), row->arguments.begin() + arity);
  f.ArgumentElementsIndex.assign(arity, 0);
  f.ResultatsType.assign(row->results.begin(), row->results.begin() + results);
  // Slot 0 is a valid index, not an empty mark; Evaluation::BeginCreation sets these to -1.
  f.ResultatsIndex.assign(results, 0);
}
}  // namespace FunctionShapes
