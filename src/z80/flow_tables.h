// Tables and vectors found by following what traced code holds in its
// registers (value_flow.h): a jump through a word read from a table makes
// the table one of code addresses, whatever the index looked like; through a
// byte read from a table and added to a base, one of offsets from the base;
// a code address stored into the restart vectors, page zero, the operand of
// a jump, or a place that code later loads and jumps through, is code. Each
// table reaches as far as its entries point at code that decodes cleanly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "z80/code_evidence.h"
#include "z80/value_flow.h"

namespace quarnel {

// The restart whose vector the AC1 keeps in RAM at this address (the word
// behind the JP at 1802h, 1805h, ... 1814h), or -1.
int RestartOfVectorCell(std::uint16_t cell);

// What the walks found so far, kept from round to round: a place may be
// jumped through in one round and stored to in a later one.
class FlowTables {
 public:
  // Walks from the traced instructions starts[cursor...] and turns what the
  // walks found into evidence.
  // referenced: by offset, a place named by traced code, where a table ends;
  // refs: the references of traced code, where the jumps into a walk come from.
  void Find(const ProgramFlow& flow, ValueWalker& walker, const std::vector<std::uint32_t>& starts,
            const std::vector<bool>& referenced, const std::vector<Reference>& refs, Evidence& found);
  // By offset: the first byte of a table whose entries the code reads as
  // bytes (offsets added to a base); empty before the first. No words there.
  const std::vector<bool>& ByteTables() const { return byteTables_; }

 private:
  // A place that holds code addresses: a word, or a field of records one stride apart.
  struct CodePlace {
    std::uint16_t cell;
    std::uint16_t stride;  // 0: the word at cell alone
  };

  // True when the walk jumped through what it read from a table.
  bool Walk(const ProgramFlow& flow, ValueWalker& walker, std::size_t start, std::size_t load, Evidence& found);
  void TakeDispatch(const ProgramFlow& flow, const Dispatch& dispatch, Evidence& found);
  void TakeStore(const ProgramFlow& flow, const Store& store, Evidence& found);
  void TakeCodePlace(const ProgramFlow& flow, CodePlace place, Evidence& found);
  void StoredCode(const ProgramFlow& flow, const Store& store, Evidence& found);
  static bool Overlap(CodePlace place, const Store& store);
  void NoteByteTable(const ProgramFlow& flow, const Value& v);

  std::size_t cursor_ = 0;
  std::vector<bool> walked_;                       // by offset: a walk began there; empty before the first
  const std::vector<bool>* referenced_ = nullptr;  // for the round being found
  WalkFacts facts_;
  std::vector<Store> wordStores_;                     // every word stored at a fixed address, bytes paired up
  std::unordered_map<std::uint16_t, Value> bytesAt_;  // the last byte stored at each fixed address
  std::vector<CodePlace> codePlaces_;                 // places code is jumped through from
  std::vector<bool> byteTables_;
  std::vector<Store> laterOperands_;  // words stored into the file before the jump they may set was traced
};

}  // namespace quarnel
