// The analysis' sorts in passes of a byte against std::stable_sort, on inputs
// whose numbers differ in the high byte as in the low one, up to 64 KB of
// them; and what the analysis of 64 KB builds from them (labels by address,
// each label's references by user, second readings by offset) against the
// plain sorts and searches of the standard library.
#include "z80/flow_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <tuple>

#include "z80/program_flow.h"

namespace quarnel {
namespace {

auto Fields(const Reference& r) { return std::make_tuple(r.target, r.from, r.kind); }
auto Fields(const SecondReading& r) { return std::make_tuple(r.offset, r.from); }

template <typename Element>
void ExpectSame(const std::vector<Element>& sorted, const std::vector<Element>& expected, const char* what) {
  ASSERT_EQ(sorted.size(), expected.size()) << what;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    ASSERT_EQ(Fields(sorted[i]), Fields(expected[i])) << what << ", element " << i << " of " << sorted.size();
  }
}

void ExpectSortedAsStableSort(std::vector<Reference> refs, const char* what) {
  std::vector<Reference> expected = refs;
  std::stable_sort(expected.begin(), expected.end(), [](const Reference& a, const Reference& b) {
    return std::tie(a.target, a.from) < std::tie(b.target, b.from);
  });
  SortReferences(refs);
  ExpectSame(refs, expected, what);
}

std::uint16_t Random16(std::mt19937& random) { return static_cast<std::uint16_t>(random() >> 7); }

ReferenceKind KindOf(std::uint64_t n) { return static_cast<ReferenceKind>(n % 3); }

TEST(FlowSort, ReferencesAsStableSortHasThem) {
  std::mt19937 random(23);
  for (const std::size_t size : {0, 1, 2, 3, 255, 256, 257, 4097, 65536}) {
    std::vector<Reference> refs(size);
    for (Reference& r : refs) r = {Random16(random), Random16(random), KindOf(random())};
    ExpectSortedAsStableSort(refs, "random");
  }
  // Every target and user once, the high bytes running against the low ones:
  // a pass left out or taken by the wrong byte leaves them out of order.
  std::vector<Reference> crossed;
  for (unsigned i = 0; i < 65536; ++i) {
    const auto target = static_cast<std::uint16_t>((i & 0xFF) << 8 | i >> 8);
    crossed.push_back({target, static_cast<std::uint16_t>(~i), KindOf(i)});
  }
  ExpectSortedAsStableSort(crossed, "crossed");
  // Few targets with many users each: the users decide within a target.
  std::vector<Reference> shared;
  for (unsigned i = 0; i < 65536; ++i) {
    shared.push_back({static_cast<std::uint16_t>(0x1234 + (i % 5) * 0x0101), Random16(random), KindOf(i)});
  }
  ExpectSortedAsStableSort(shared, "shared targets");
  // The same target and user twice, the kinds telling them apart: stable.
  std::vector<Reference> twice;
  for (unsigned i = 0; i < 3000; ++i) {
    const Reference r = {Random16(random), Random16(random), KindOf(i)};
    twice.push_back(r);
    twice.push_back({r.target, r.from, KindOf(i + 1)});
  }
  std::shuffle(twice.begin(), twice.end(), random);
  ExpectSortedAsStableSort(twice, "twice");
}

TEST(FlowSort, SecondReadingsAsStableSortHasThem) {
  std::mt19937 random(24);
  for (const std::size_t size : {0, 1, 2, 256, 257, 5000, 65536}) {
    // One reading per place: some of the 65536 offsets, in random order.
    std::vector<std::uint32_t> offsets(65536);
    std::iota(offsets.begin(), offsets.end(), 0U);
    std::shuffle(offsets.begin(), offsets.end(), random);
    std::vector<SecondReading> readings;
    for (std::size_t i = 0; i < size; ++i) readings.push_back({offsets[i], Random16(random)});
    std::vector<SecondReading> expected = readings;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const SecondReading& a, const SecondReading& b) { return a.offset < b.offset; });
    SortReadings(readings);
    ExpectSame(readings, expected, "readings");
  }
}

// Random bytes from 8000h on, so that their addresses run past FFFFh, traced
// from a hundred places: thousands of labels, references and second
// readings, at addresses that differ in every byte. 64 KB leave no address
// outside the file; 60,000 bytes leave some.
class FlowSortOfRandomBytes : public ::testing::TestWithParam<std::size_t> {};

TEST_P(FlowSortOfRandomBytes, AnalysisIsOrderedAsThePlainSortsHaveIt) {
  std::mt19937 random(25);
  std::vector<std::uint8_t> bytes(GetParam());
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random() >> 5);
  const std::uint16_t origin = 0x8000;
  std::vector<std::uint16_t> entries;
  for (int i = 0; i < 100; ++i) entries.push_back(Random16(random));
  const ProgramFlow flow = AnalyseProgramFlow(ByteView(bytes.data(), bytes.size()), origin, entries);
  ASSERT_GT(flow.firstOutside, 1000U);
  if (bytes.size() < 65536) {
    ASSERT_GT(flow.labels.size(), flow.firstOutside + 100);
  }
  ASSERT_GT(flow.secondReadings.size(), 500U);

  // The labels in the file by address, from the origin on and on past FFFFh
  // as the file's offsets go; then those outside by address.
  const auto byOffset = [&](const Label& a, const Label& b) {
    return static_cast<std::uint16_t>(a.address - origin) < static_cast<std::uint16_t>(b.address - origin);
  };
  std::vector<Label> inFile(flow.labels.begin(), flow.labels.begin() + static_cast<std::ptrdiff_t>(flow.firstOutside));
  std::vector<Label> outside(flow.labels.begin() + static_cast<std::ptrdiff_t>(flow.firstOutside), flow.labels.end());
  const auto byAddress = [](const Label& a, const Label& b) { return a.address < b.address; };
  EXPECT_TRUE(std::is_sorted(outside.begin(), outside.end(), byAddress));
  EXPECT_TRUE(std::adjacent_find(outside.begin(), outside.end(), [](const Label& a, const Label& b) {
                return a.address == b.address;
              }) == outside.end());
  // The labels in the file go by address, those below the origin first.
  std::vector<Label> addressOrder = inFile;
  std::stable_sort(addressOrder.begin(), addressOrder.end(), byAddress);
  for (std::size_t i = 0; i < inFile.size(); ++i) ASSERT_EQ(inFile[i].address, addressOrder[i].address) << i;
  // Every offset finds its label, as a search through the labels in offset order finds it.
  std::vector<Label> offsetOrder = inFile;
  std::stable_sort(offsetOrder.begin(), offsetOrder.end(), byOffset);
  std::size_t next = 0;
  for (std::size_t offset = 0; offset < bytes.size(); ++offset) {
    const bool labelled = next < offsetOrder.size() && offsetOrder[next].address == flow.AddressAt(offset);
    const std::uint32_t index = flow.LabelIndexAt(offset);
    ASSERT_EQ(index != 0, labelled) << offset;
    if (!labelled) continue;
    ASSERT_EQ(flow.labels[index - 1].address, flow.AddressAt(offset)) << offset;
    ++next;
  }

  // Each label's references are the references to it, by user; together they are all the references.
  std::size_t counted = 0;
  for (const Label& label : flow.labels) {
    ASSERT_EQ(label.first, counted) << label.address;
    std::vector<Reference> group(flow.refs.begin() + label.first, flow.refs.begin() + label.first + label.count);
    bool called = false;
    for (const Reference& r : group) {
      ASSERT_EQ(r.target, label.address);
      called = called || r.kind == ReferenceKind::Call;
    }
    EXPECT_EQ(label.called, called) << label.address;
    std::vector<Reference> byUser = group;
    std::stable_sort(byUser.begin(), byUser.end(),
                     [](const Reference& a, const Reference& b) { return a.from < b.from; });
    ExpectSame(group, byUser, "users of a label");
    counted += label.count;
  }
  EXPECT_EQ(counted, flow.refs.size());

  std::vector<SecondReading> readings = flow.secondReadings;
  std::stable_sort(readings.begin(), readings.end(),
                   [](const SecondReading& a, const SecondReading& b) { return a.offset < b.offset; });
  ExpectSame(flow.secondReadings, readings, "second readings");
  EXPECT_TRUE(std::adjacent_find(readings.begin(), readings.end(), [](const SecondReading& a, const SecondReading& b) {
                return a.offset == b.offset;
              }) == readings.end());
}

INSTANTIATE_TEST_SUITE_P(Sizes, FlowSortOfRandomBytes, ::testing::Values(65536, 60000));

}  // namespace
}  // namespace quarnel
