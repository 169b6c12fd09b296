// SPDX-License-Identifier: Apache-2.0

#include "core/component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/exception.h"
#include "core/method.h"
#include "core/properties.h"

namespace zorv {
namespace {

// Records its own destruction and the removal notifications it receives.
class TProbe : public TComponent {
  // Paired with ZORV_IMPLEMENT_CLASS below, which gives TComponent as the base,
  // CreateComponentOf<TProbe> as the factory and ProbeProps as the property list.
  ZORV_DECLARE_CLASS()
 public:
  // The log may be null; only a probe given a log records its destruction.
  TProbe(TComponent* owner, std::vector<std::string>* log) : TComponent(owner), log_(log) {}
  explicit TProbe(TComponent* owner) : TProbe(owner, nullptr) {}
  // This body runs before the TComponent destructor, so an owner logs itself before the components
  // it owns are freed.
  ~TProbe() override {
    if (log_) log_->push_back("free " + Name());
  }
  // Not owned. Notification clears it when the watched component is freed, provided
  // FreeNotification linked the two.
  TComponent* Watched = nullptr;
  int Count = 0;
  void Bump(TObject* /*sender*/) { ++Count; }

 protected:
  // The base handler runs first. Without the reset below, Watched would dangle once its target is
  // deleted.
  void Notification(TComponent* c, TOperation op) override {
    TComponent::Notification(c, op);
    if (op == TOperation::opRemove && c == Watched) Watched = nullptr;
  }

 private:
  std::vector<std::string>* log_;
};

// A function-local static, so the table is built once on first use. The getter widens Count to
// long long and the setter narrows the integer back with static_cast.
const std::vector<TPropInfo>& ProbeProps() {
  static const std::vector<TPropInfo> props{
      MakeProp<TProbe>(
          "Count", TTypeKind::tkInteger,
          [](const TProbe& p) { return TValue(static_cast<long long>(p.Count)); },
          [](TProbe& p, const TValue& v) { p.Count = static_cast<int>(ValueAsInteger(v)); }),
  };
  return props;
}
ZORV_IMPLEMENT_CLASS(TProbe, TComponent, &CreateComponentOf<TProbe>, &ProbeProps)

TEST(ComponentTest, OwnerFreesWhatItOwnsLastFirst) {
  std::vector<std::string> log;
  auto* owner = new TProbe(nullptr, &log);
  owner->SetName("owner");
  auto* a = new TProbe(owner, &log);
  a->SetName("a");
  auto* b = new TProbe(owner, &log);
  b->SetName("b");
  ASSERT_EQ(owner->ComponentCount(), 2);
  // Components are listed in the order they were created, so b, made second, is at index 1.
  EXPECT_EQ(owner->Components(1), b);
  delete owner;
  // The owner logs first, then its components are freed last-created first: b before a.
  EXPECT_EQ(log, (std::vector<std::string>{"free owner", "free b", "free a"}));
}

TEST(ComponentTest, ComponentFreedFirstLeavesItsOwnersList) {
  std::vector<std::string> log;
  auto* owner = new TProbe(nullptr, &log);
  auto* a = new TProbe(owner, &log);
  a->SetName("a");
  auto* b = new TProbe(owner, &log);
  // Deleting a takes it out of its owner's list, so deleting the owner later does not free it a
  // second time.
  delete a;
  ASSERT_EQ(owner->ComponentCount(), 1);
  EXPECT_EQ(owner->Components(0), b);
  // FindComponent ignores case, so "A" would still find "a" if it were listed.
  EXPECT_EQ(owner->FindComponent("A"), nullptr);
  delete owner;
  // Three entries: a, b and owner; b and owner have no names.
  EXPECT_EQ(log.size(), 3u);  // each freed exactly once (ASan catches a second free)
}

TEST(ComponentTest, FreeNotificationClearsReferences) {
  TProbe watcher(nullptr);
  auto* target = new TProbe(nullptr);
  watcher.Watched = target;
  // Asks target to send watcher an opRemove notification when target is freed.
  target->FreeNotification(&watcher);
  delete target;
  EXPECT_EQ(watcher.Watched, nullptr);

  // The link is undone when the watcher goes first, too.
  auto* target2 = new TProbe(nullptr);
  {
    // Destroyed at the end of this block, before target2, so the link must be dropped from
    // target2's side as well.
    TProbe short_lived(nullptr);
    target2->FreeNotification(&short_lived);
  }
  delete target2;  // must not touch the freed watcher
}

TEST(ComponentTest, NamesAreIdentifiersAndUniqueAmongSiblings) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  a->SetName("rptReport");
  auto* b = new TComponent(&owner);
  // Sibling names are compared without regard to case, so this clashes with "rptReport".
  EXPECT_THROW(b->SetName("RPTREPORT"), EComponentError);
  // A name starting with a digit is refused.
  EXPECT_THROW(b->SetName("1abc"), EComponentError);
  b->SetName("plItem");
  EXPECT_EQ(owner.FindComponent("plitem"), b);
  // With two components only indices 0 and 1 exist, so index 2 throws rather than returning null.
  EXPECT_THROW(owner.Components(2), EListError);
}

// Many siblings, renamed and freed in an order unlike the one they were named in: every name
// still finds its component, in any case, and a freed or given-up name finds none.
TEST(ComponentTest, NameLookupFollowsRenamesAndFreesAmongMany) {
  TComponent owner(nullptr);
  constexpr int kCount = 3000;
  std::vector<TComponent*> made;
  for (int i = 0; i < kCount; ++i) {
    made.push_back(new TComponent(&owner));
    made.back()->SetName("c" + std::to_string(i));
  }
  std::vector<std::string> gone;
  // Frees every third component from index 0 (0, 3, …, 2997), which is 1000 of the 3000.
  for (int i = 0; i < kCount; i += 3) {
    gone.push_back(made[static_cast<size_t>(i)]->Name());
    delete made[static_cast<size_t>(i)];
    made[static_cast<size_t>(i)] = nullptr;
  }
  // Visits 1, 8, 15, …; an index that is a multiple of 3 (such as 15) was freed and is skipped.
  // Even indices (8, 22, …) only change case and must still be found; odd ones (1, 29, …) take a
  // new name, and their old name goes to gone.
  for (int i = 1; i < kCount; i += 7) {
    TComponent* c = made[static_cast<size_t>(i)];
    if (c == nullptr) continue;
    if (i % 2 == 0) {
      c->SetName("C" + std::to_string(i));  // the same name in another case
    } else {
      gone.push_back(c->Name());
      c->SetName("renamed" + std::to_string(i));
    }
  }
  // Index 2 is neither freed nor renamed above; giving it an empty name must drop "c2" from
  // lookup.
  made[2]->SetName("");
  gone.push_back("c2");
  for (const std::string& name : gone) EXPECT_EQ(owner.FindComponent(name), nullptr) << name;
  for (TComponent* c : made) {
    if (c == nullptr || c->Name().empty()) continue;
    EXPECT_EQ(owner.FindComponent(c->Name()), c) << c->Name();
    EXPECT_EQ(owner.FindComponent(UpperCase(c->Name())), c) << c->Name();
  }
  // 3000 - 1000 = 2000. Renaming and clearing names do not change the count.
  EXPECT_EQ(owner.ComponentCount(), kCount - kCount / 3);
}

TEST(ComponentTest, MethodPointersCallTheirObjectWithTheSender) {
  TProbe p(nullptr);
  // Binds Bump to p. The sender is passed through, and Bump ignores it.
  TNotifyEvent e = MethodOf<&TProbe::Bump>(&p);
  CallNotify(e, &p);
  // A null sender still reaches the handler.
  CallNotify(e, nullptr);
  CallNotify(TNotifyEvent{}, &p);  // a null code address is no handler
  // Two calls reached Bump; the empty event did nothing.
  EXPECT_EQ(p.Count, 2);
}

TEST(ComponentTest, ClassReferencesAndRegistry) {
  RegisterClass(TProbe::StaticClass());
  RegisterClassAlias(TProbe::StaticClass(), "TOldProbe");
  // Class names are looked up without regard to case.
  EXPECT_EQ(GetClass("tprobe"), &TProbe::StaticClass());
  // GetClass does not consult aliases; GetClassOrAlias, on the next line, does.
  EXPECT_EQ(GetClass("TOldProbe"), nullptr);
  EXPECT_EQ(GetClassOrAlias("TOLDPROBE"), &TProbe::StaticClass());
  // FindClass throws where GetClass returns null.
  EXPECT_THROW(FindClass("TNothing"), EClassNotFound);
  EXPECT_TRUE(TProbe::StaticClass().InheritsFrom(TComponent::StaticClass()));

  // The virtual constructor makes an owned component of the registered class.
  TComponent owner(nullptr);
  // The registered factory builds a TProbe owned by owner, so owner frees it at the end of the
  // test.
  TObject* made = FindClass("TProbe").Create(&owner);
  EXPECT_EQ(made->ClassName(), "TProbe");
  EXPECT_EQ(owner.ComponentCount(), 1);
  // Unregistering a class drops its aliases too.
  UnRegisterClass(TProbe::StaticClass());
  EXPECT_EQ(GetClassOrAlias("TOldProbe"), nullptr);
}

TEST(ComponentTest, PropertiesByName) {
  TProbe p(nullptr);
  // Property names are matched without regard to case.
  SetPropValue(p, "count", TValue(7LL));
  EXPECT_EQ(ValueAsInteger(GetPropValue(p, "COUNT")), 7);
  // A string value is refused for an integer property.
  EXPECT_THROW(SetPropValue(p, "Count", TValue(std::string("x"))), EPropertyError);
  try {
    GetPropValue(p, "Missing");
    FAIL();
  } catch (const EPropertyError& e) {
    EXPECT_EQ(e.Message(), "Property Missing does not exist in class TProbe");
  }
}

}  // namespace
}  // namespace zorv
