/*
 * Checks how component searches and name lookups choose their result on a four-object tree: Root
 * holds A and B, and A holds A1. The fixture builds the tree afresh for each test and turns A off,
 * so A1 is inactive through its parent. Searches go by concrete class or by the plain interface
 * ITagged, and the tag, taken from the object's name, shows which component was found.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/platform/engine/HookRecorder.h"
#include "tests/support/EngineHarness.h"

namespace enginetest {
namespace {

using eng::GameObject;

class ITagged {
public:
    virtual ~ITagged() = default;
    virtual std::string Tag() const = 0;
};
class Tagged : public eng::ScriptComponent, public ITagged {
public:
    std::string Tag() const override { return Name(); }
};
class Other : public eng::ScriptComponent {};

class Lookups : public ::testing::Test {
protected:
    Lookups() {
        root = GameObject::Create("Root");
        a = GameObject::Create("A", root->GetTransform());
        a1 = GameObject::Create("A1", a->GetTransform());
        b = GameObject::Create("B", root->GetTransform());
        // A gets no Tagged, so a search down from it can only find A1. Root gets its component
        // last, so a result that starts with Root cannot come from the order of adding.
        for (GameObject* go : {a1, b, root}) go->AddComponent<Tagged>();
        a->SetActive(false);
    }
    testsupport::EngineHarness h;
    GameObject *root, *a, *a1, *b;
};

TEST_F(Lookups, ChildrenSearchIsPreOrderSelfFirstAndSkipsInactiveUnlessAsked) {
    EXPECT_EQ(root->FindInChildren<Tagged>()->GetGameObject(), root);
    EXPECT_EQ(a->FindInChildren<ITagged>(), nullptr);
    EXPECT_EQ(a->FindInChildren<ITagged>(true)->Tag(), "A1");
    auto tags = [](const std::vector<ITagged*>& found) {
        std::vector<std::string> out;
        for (auto* t : found) out.push_back(t->Tag());
        return out;
    };
    EXPECT_EQ(tags(root->FindAllInChildren<ITagged>()), (std::vector<std::string>{"Root", "B"}));
    EXPECT_EQ(tags(root->FindAllInChildren<ITagged>(true)), (std::vector<std::string>{"Root", "A1", "B"}));
}

TEST_F(Lookups, ParentsSearchStartsWithSelf) {
    EXPECT_EQ(b->FindInParents<Tagged>()->GetGameObject(), b);
    GameObject* leaf = GameObject::Create("Leaf", a1->GetTransform());
    EXPECT_EQ(leaf->FindInParents<Tagged>()->GetGameObject(), root);  // A1 is inactive: skipped
    a->SetActive(true);
    EXPECT_EQ(leaf->FindInParents<Tagged>()->GetGameObject(), a1);
}

TEST_F(Lookups, GetOrAddAndGlobalLookups) {
    Other* other = b->GetOrAddComponent<Other>();
    EXPECT_EQ(b->GetOrAddComponent<Other>(), other);
    // The two are the fixture's Tagged and a single Other: the second GetOrAddComponent added
    // nothing.
    EXPECT_EQ(b->GetComponents<eng::ScriptComponent>().size(), 2u);
    EXPECT_EQ(GameObject::FindFirst<Other>(), other);
    EXPECT_EQ(GameObject::FindFirst<ITagged>()->Tag(), "Root");
    EXPECT_EQ(GameObject::Find("A1"), nullptr);  // inactive
    EXPECT_EQ(GameObject::Find("/Root/B"), b);
    EXPECT_EQ(GameObject::Find(""), nullptr);
}

}  // namespace
}  // namespace enginetest
