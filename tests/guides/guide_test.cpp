/*
 * Reads definitions out of the 837P guide and checks them down to elements, components and code
 * meanings. The tests reach a segment by walking the guide's nodes, then ask its definition for
 * elements by position. The last test needs no guide: it looks up data elements and code sets by
 * their identifiers.
 */
#include "guides/guide.h"

#include <gtest/gtest.h>

#include "guides/code_meaning.h"
#include "guides/guide_chooser.h"

namespace vellumar::guides {
namespace {

// The 2010AA NM1 of the 837P guide.
SegmentDef billingProviderName() {
  const Guide guide = *chooseGuide({"00501", "HC", "005010X222A1", "837", ""}).guide;
  // Node ids run from firstNode() up to but not including endNode().
  for (NodeId id = guide.firstNode(); id < guide.endNode(); ++id) {
    const Node node(id);
    // The parent loop is compared as well because NM1 stands in several loops of this guide, such
    // as 1000A and 2010BA. isSegment() comes first, so segment() is asked only of segment nodes.
    if (node.isSegment() && Node(node.parent()).loop().id() == "2010AA" &&
        node.segment().id() == "NM1") {
      return node.segment();
    }
  }
  ADD_FAILURE() << "no 2010AA NM1";
  return SegmentDef(0);
}

TEST(GuideTest, SegmentDefinitionWithElementsAndSyntax) {
  const SegmentDef nm1 = billingProviderName();
  EXPECT_EQ(nm1.name(), "Billing Provider Name");
  EXPECT_EQ(nm1.usage(), Usage::kRequired);
  EXPECT_EQ(nm1.maxUse(), 1u);
  EXPECT_EQ(nm1.keyPosition(), 1);
  EXPECT_TRUE(nm1.keyCodes().contains("85"));
  const std::optional<ElementDef> nm109 = nm1.element(9);
  ASSERT_TRUE(nm109);
  EXPECT_EQ(nm109->ref(), "NM109");
  EXPECT_EQ(nm109->dataElement(), "67");
  EXPECT_EQ(nm109->dictionary()->type, "AN");
  EXPECT_EQ(nm109->dictionary()->minLength, 2);
  EXPECT_EQ(nm109->dictionary()->maxLength, 80);
  ASSERT_GE(nm1.syntaxRuleCount(), 1u);
  // Kind P pairs its positions: if NM108 or NM109 is present, the other must be too.
  const SyntaxRule rule = nm1.syntaxRule(0);
  EXPECT_EQ(rule.kind, 'P');
  ASSERT_EQ(rule.count, 2u);
  EXPECT_EQ(rule.positions[0], 8);
  EXPECT_EQ(rule.positions[1], 9);
  // A position beyond the segment's elements gives an empty optional.
  EXPECT_FALSE(nm1.element(13));
}

TEST(GuideTest, CompositeComponentsAndMeanings) {
  const Guide guide = *chooseGuide({"00501", "HC", "005010X222A1", "837", ""}).guide;
  std::optional<SegmentDef> clm;
  // The !clm condition ends the search at the first CLM in guide order.
  for (NodeId id = guide.firstNode(); id < guide.endNode() && !clm; ++id) {
    if (Node(id).isSegment() && Node(id).segment().id() == "CLM") clm = Node(id).segment();
  }
  ASSERT_TRUE(clm);
  const std::optional<ElementDef> clm05 = clm->element(5);
  ASSERT_TRUE(clm05);
  EXPECT_TRUE(clm05->isComposite());
  // The second argument picks a component, counted from 1, so (5, 1) is CLM05-01.
  const std::optional<ElementDef> place = clm->element(5, 1);
  ASSERT_TRUE(place);
  EXPECT_EQ(place->ref(), "CLM05-01");
  EXPECT_EQ(place->name(), "Place of Service Code");
  ASSERT_TRUE(place->codeSet());
  EXPECT_EQ(place->codeSet()->id, "pos");
  EXPECT_EQ(codeMeaning(*place, "11"), "Office");
  // A code the set does not hold has an empty meaning and is no error.
  EXPECT_EQ(codeMeaning(*place, "ZZ"), "");
  const std::optional<ElementDef> nm101 = billingProviderName().element(1);
  EXPECT_EQ(codeMeaning(*nm101, "85"), "Billing Provider");
}

TEST(GuideTest, DataElementDictionary) {
  EXPECT_EQ(findDataElement("1331")->name, "Facility Code Value");
  EXPECT_EQ(findDataElement("I01")->type, "ID");
  // C023 identifies a composite, and the dictionary answers for simple data elements.
  EXPECT_FALSE(findDataElement("C023"));
  EXPECT_FALSE(findDataElement(""));
  EXPECT_EQ(findCodeSet("states")->name, "US State or Province Codes");
  EXPECT_TRUE(findCodeSet("states")->codes.contains("IL"));
}

}  // namespace
}  // namespace vellumar::guides
