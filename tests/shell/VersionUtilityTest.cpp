/*
 * Checks which game version and resource version VersionUtility reports for each resource mode,
 * with and without editor resource mode, and when there is no resource module. The expected values
 * come from a version list packed into the harness's files and read by InitResources.
 */
#include <gtest/gtest.h>

#include "platform/framework/BaseModule.h"
#include "platform/framework/ResourceModule.h"
#include "platform/framework/VersionList.h"
#include "shell/GameEntry.h"
#include "shell/VersionUtility.h"
#include "tests/support/FrameworkHarness.h"

namespace {

using GameMain::Runtime::GameEntry;
using GameMain::Runtime::VersionUtility;

TEST(VersionUtilityTest, GivesTheResourceManagersVersionsExceptInEditorResourceMode) {
    fw::VersionList list;
    list.applicableGameVersion = "1.4.2";
    list.internalResourceVersion = 37;
    // The editor flag decides the result, not the mode: Package and Updatable both give 1.4.2 and
    // 37 without it, and an empty text and 0 with it.
    const struct {
        fw::ResourceMode mode;
        bool editor;
        const char* gameVersion;
        int resourceVersion;
    } cases[] = {{fw::ResourceMode::Package, false, "1.4.2", 37},
                 {fw::ResourceMode::Updatable, false, "1.4.2", 37},
                 {fw::ResourceMode::Updatable, true, "", 0},
                 {fw::ResourceMode::Package, true, "", 0}};
    for (const auto& c : cases) {
        // A new harness for each case, so no list read earlier is left over and the blank check
        // before InitResources holds.
        testsupport::FrameworkHarness h(
            testsupport::FrameworkSetup().File(fw::ResourceUpdater::VersionListFileName, list.Pack().zip));
        h.Step();
        GameEntry::Resource()->SetResourceMode(c.mode);
        GameEntry::Base()->SetEditorResourceMode(c.editor);
        EXPECT_EQ(VersionUtility::GetApplicableGameVersion(), "") << "before the list is read";
        bool initialised = false;
        GameEntry::Resource()->InitResources([&] { initialised = true; });
        h.Step(2);
        ASSERT_TRUE(initialised);
        EXPECT_EQ(VersionUtility::GetApplicableGameVersion(), c.gameVersion) << c.editor;
        EXPECT_EQ(VersionUtility::GetInternalResourceVersion(), c.resourceVersion) << c.editor;
    }
}

TEST(VersionUtilityTest, WithoutAResourceComponentTheVersionsAreBlank) {
    testsupport::FrameworkHarness h(testsupport::FrameworkSetup().Without("ResourceModule"));
    h.Step();
    EXPECT_EQ(VersionUtility::GetApplicableGameVersion(), "");
    EXPECT_EQ(VersionUtility::GetInternalResourceVersion(), 0);
}

}  // namespace
