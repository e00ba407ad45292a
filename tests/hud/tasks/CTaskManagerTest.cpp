/*
 * Writes small XML files into a scratch folder, has LoadTaskList read them and compares the
 * strings that end up in taskPaths.
 */
#include "hud/tasks/CTaskManager.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace OrbinFramework;

namespace {

TEST(CTaskManager, ReadsTheTaskListFile)
{
    struct Case {
        const char* what;
        const char* xml;
        bool result;
        std::vector<std::string> paths;
    };
    // The result says only whether the file could be read as XML: a wrong root gives true with no
    // paths, the mismatched tag gives false. A task's number is its place in the list, so an empty
    // task must still store a string; b.xml then stays number 1.
    const Case cases[] = {
        {"in document order, other elements skipped",
         "<locations><task>data\\Task\\a.xml</task><other>x</other><task>b.xml</task></locations>", true,
         {"data\\Task\\a.xml", "b.xml"}},
        {"a leading comment ends the walk", "<locations><!-- c --><task>a.xml</task></locations>", true, {}},
        {"an empty task keeps its number", "<locations><task/><task>b.xml</task></locations>", true, {"", "b.xml"}},
        {"no locations element", "<tasks><task>a.xml</task></tasks>", true, {}},
        {"not well-formed", "<locations><task>a.xml</locations>", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        folder.Write("list.xml", c.xml);
        CTaskManager manager;
        EXPECT_EQ(manager.LoadTaskList(folder.File("list.xml")), c.result);
        EXPECT_EQ(manager.taskPaths, c.paths);
        EXPECT_EQ(manager.currentTask, nullptr);
    }
}

TEST(CTaskManager, EachListIsAppended)
{
    ScratchFolder folder;
    folder.Write("one.xml", "<locations><task>a.xml</task></locations>");
    folder.Write("two.xml", "<locations><task>b.xml</task></locations>");
    CTaskManager manager;
    EXPECT_TRUE(manager.LoadTaskList(folder.File("one.xml")));
    // A missing file between two good ones fails without dropping a.xml, so b.xml becomes number
    // 1.
    EXPECT_FALSE(manager.LoadTaskList(folder.File("missing.xml")));
    EXPECT_TRUE(manager.LoadTaskList(folder.File("two.xml")));
    EXPECT_EQ(manager.taskPaths, (std::vector<std::string>{"a.xml", "b.xml"}));
}

TEST(CTaskManager, OneManagerForTheProgram)
{
    EXPECT_EQ(GetTaskManager(), GetTaskManager());
    // The instance outlives a single test, so this expects that whatever ran earlier in the
    // process left no current task.
    EXPECT_EQ(GetTaskManager()->currentTask, nullptr);
}

}  // namespace
