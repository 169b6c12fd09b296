// SPDX-License-Identifier: Apache-2.0
// Class lookup in the module's registry, the walk of a host's class chain, and the factories
// of report texts.
#include "gridreport/class_lookup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "core/properties.h"
#include "report/db_text.h"
#include "report/label.h"
#include "zorv/class_node.h"

namespace zorv::gridreport {
namespace {

// Classes of a host: other class references that happen to carry these names.
const TClassInfo kHostLabel{"TppLabel", nullptr, nullptr, &NoProperties};
const TClassInfo kHostUpperDBText{"TPPDBTEXT", nullptr, nullptr, &NoProperties};
const TClassInfo kHostForm{"THostForm", nullptr, nullptr, &NoProperties};
const TClassInfo kHostOnly{"THostOnlyClass", nullptr, nullptr, &NoProperties};
const TClassInfo kHostAliasName{"TZorvTestTextAlias", nullptr, nullptr, &NoProperties};

constexpr const char* kAlias = "TZorvTestTextAlias";

class ClassLookupTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterClassAlias(TppDBText::StaticClass(), kAlias); }
};

TEST_F(ClassLookupTest, FindsARegisteredClassByNameInAnyCase) {
  for (const char* name : {"TppLabel", "tpplabel", "TPPLABEL", "tPpLaBeL"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(GetClassInDLL(name), &TppLabel::StaticClass());
  }
  EXPECT_EQ(GetClassInDLL("TppDBText"), &TppDBText::StaticClass());
  for (const char* name : {"TppNothing", "", "TppLabel ", "Tpp\xCCLabel"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(GetClassInDLL(name), nullptr);
  }
}

TEST_F(ClassLookupTest, FindsAClassByAnAliasInAnyCase) {
  EXPECT_EQ(GetClassInDLL(kAlias), &TppDBText::StaticClass());
  EXPECT_EQ(GetClassInDLL("tzorvtesttextalias"), &TppDBText::StaticClass());
}

TEST_F(ClassLookupTest, FindsAHostClassOfTheSameNameInTheChain) {
  // The second node holds the host's own class named TppLabel: the name decides, not identity.
  const TClassNode second{&kHostLabel, nullptr};
  const TClassNode first{&kHostForm, &second};
  for (const char* name : {"TppLabel", "tpplabel", "TPPLABEL"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(IsClassInDLL(&first, name));
  }
  EXPECT_FALSE(IsClassInDLL(&first, "TppDBText"));

  // The module's own class reference in a host chain counts too.
  const TClassNode own{&TppDBText::StaticClass(), nullptr};
  EXPECT_TRUE(IsClassInDLL(&own, "tppdbtext"));
}

TEST_F(ClassLookupTest, ComparesTheRegisteredNameWhenGivenAnAlias) {
  // Found by its alias, TppDBText is compared by its own name, upper-cased on both sides.
  const TClassNode dbtext{&kHostUpperDBText, nullptr};
  EXPECT_TRUE(IsClassInDLL(&dbtext, kAlias));
  // A host class named as the alias is not the class the alias stands for.
  const TClassNode alias_named{&kHostAliasName, nullptr};
  EXPECT_FALSE(IsClassInDLL(&alias_named, kAlias));
}

TEST_F(ClassLookupTest, IsFalseForAnEmptyChainOrANameTheRegistryLacks) {
  EXPECT_FALSE(IsClassInDLL(nullptr, "TppLabel"));
  const TClassNode host_only{&kHostOnly, nullptr};
  EXPECT_FALSE(IsClassInDLL(&host_only, "THostOnlyClass"));
  EXPECT_FALSE(IsClassInDLL(&host_only, ""));
}

// Host memory is only read; a node without a class matches nothing, and a chain that comes
// back on itself ends instead of being walked for ever.
TEST_F(ClassLookupTest, SurvivesNodesWithoutAClassAndLoopingChains) {
  const TClassNode label{&kHostLabel, nullptr};
  const TClassNode empty{nullptr, &label};
  EXPECT_TRUE(IsClassInDLL(&empty, "TppLabel"));

  const TClassInfo unnamed{nullptr, nullptr, nullptr, &NoProperties};
  const TClassNode nameless{&unnamed, &label};
  EXPECT_TRUE(IsClassInDLL(&nameless, "TppLabel"));

  // Loops of every length after tails of every length: false when no node matches, true when
  // the match sits anywhere on the loop.
  for (int tail = 0; tail < 4; ++tail) {
    for (int loop = 1; loop < 6; ++loop) {
      for (int match = -1; match < tail + loop; ++match) {
        SCOPED_TRACE(testing::Message() << tail << " " << loop << " " << match);
        auto nodes = std::make_unique<TClassNode[]>(static_cast<std::size_t>(tail + loop));
        for (int i = 0; i < tail + loop; ++i) {
          nodes[static_cast<std::size_t>(i)] = {
              i == match ? &kHostLabel : &kHostForm,
              &nodes[static_cast<std::size_t>(i + 1 < tail + loop ? i + 1 : tail)]};
        }
        EXPECT_EQ(IsClassInDLL(&nodes[0], "TppLabel"), match >= 0);
      }
    }
  }
}

// Every published value of a factory's text is that of a text made directly.
template <class T>
void ExpectNewProperties(const T& made) {
  const T fresh(nullptr);
  for (const TPropInfo* prop : GetPropList(T::StaticClass())) {
    if (prop->Kind == TTypeKind::tkClass || prop->Kind == TTypeKind::tkMethod) continue;
    SCOPED_TRACE(prop->Name);
    EXPECT_TRUE(prop->Get(made) == prop->Get(fresh));
  }
}

TEST(ComponentFactoryTest, CreatesTextsOwnedByTheOwner) {
  TComponent owner(nullptr);
  TppLabel* label = ZorvCreateLabel(&owner);
  TppDBText* text = ZorvCreateDBText(&owner);
  ASSERT_NE(label, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(&label->ClassType(), &TppLabel::StaticClass());
  EXPECT_EQ(&text->ClassType(), &TppDBText::StaticClass());
  EXPECT_EQ(label->Owner(), &owner);
  EXPECT_EQ(text->Owner(), &owner);
  ASSERT_EQ(owner.ComponentCount(), 2);
  EXPECT_EQ(owner.Components(0), label);
  EXPECT_EQ(owner.Components(1), text);
  ExpectNewProperties(*label);
  ExpectNewProperties(*text);
  // The owner frees both; the sanitizer build reports a leak or a double free.
}

TEST(ComponentFactoryTest, CreatesTextsWithoutOwnerForTheCallerToFree) {
  std::unique_ptr<TppLabel> label(ZorvCreateLabel(nullptr));
  std::unique_ptr<TppDBText> text(ZorvCreateDBText(nullptr));
  ASSERT_NE(label, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(label->Owner(), nullptr);
  EXPECT_EQ(text->Owner(), nullptr);
  EXPECT_EQ(&label->ClassType(), &TppLabel::StaticClass());
  EXPECT_EQ(&text->ClassType(), &TppDBText::StaticClass());
  ExpectNewProperties(*label);
  ExpectNewProperties(*text);
}

}  // namespace
}  // namespace zorv::gridreport
