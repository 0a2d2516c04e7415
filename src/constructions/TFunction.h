#pragma once
// One construction of a layer: its token, its argument and result elements
// (type and slot pairs), its parameters and state. Evaluation comes with the
// constructions themselves; the layer stores and renumbers them.
#include "geometry/SlotKind.h"
#include <cstdint>
#include <vector>

class TFunction {
public:
  int32_t ArgumentElementsNbr = 0;
  std::vector<int32_t> ArgumentElementsIndex;
  std::vector<uint64_t> ArgumentElementsType;
  int32_t IntArgumentsNbr = 0;
  std::vector<int32_t> IntArguments;
  int32_t BooleanArgumentsNbr = 0;
  std::vector<bool> BooleanArguments;
  int32_t DblArgumentsNbr = 0;
  std::vector<double> DblArguments;
  int32_t ResultatsNbr = 0;
  std::vector<int32_t> ResultatsType;
  std::vector<int32_t> ResultatsIndex;
  SlotKind Kind;
  int32_t FunctionToken = -1;
  bool Wait = false;
  bool Creation = true;

  void Write() const;
  void Read();
};
