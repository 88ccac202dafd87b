// A taught list that is no list: a FIFO, a file far too large, a damaged list
// that cannot be set aside. Each is dealt with at once, in a child with an
// alarm so that a read that would wait fails the test instead of hanging it,
// and nothing the user had is written over.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ChildProcess.h"
#include "InkCanvas.h"
#include "NetTestSupport.h"
#include "RecognitionForm.h"
#include "TaughtFile.h"

namespace {

namespace fs = std::filesystem;

// What loading the list says, from a child that may take ten seconds at most.
std::string loadInChild(const fs::path& file)
{
    return inChild([&] {
        ::alarm(10);
        const TTaughtLoad load = TTaughtFile(file).load();
        return load.notice + (load.writable ? "" : "[not writable]");
    });
}

TEST(TaughtListFault, AFifoIsSetAsideWithoutWaitingForAWriter)
{
    TTempDir dir;
    const fs::path file = dir / "taught.tsv";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    const std::string notice = loadInChild(file);
    EXPECT_TRUE(contains(notice, "を読み込めません: 通常のファイルではありません"));
    EXPECT_TRUE(contains(notice, "「" + (dir / "taught-damaged.tsv").string() + "」として残し"));
    EXPECT_TRUE(fs::is_fifo(dir / "taught-damaged.tsv"));
}

// A megabyte in one field is refused unread; a long field under the limit is quoted short.
TEST(TaughtListFault, AHugeFieldIsSetAsideAndQuotedShort)
{
    TTempDir dir;
    struct Case {
        std::size_t length;
        const char* says;
    };
    for (const Case& c : {Case{1 << 20, "ファイルが大きすぎます（64 KiB まで）"}, Case{60000, "…」（60000 バイト）"}}) {
        SCOPED_TRACE(c.length);
        const fs::path file = dir / ("taught-" + std::to_string(c.length) + ".tsv");
        writeFile(file, std::string(kTaughtHeader) + "\n" + std::string(c.length, '7') + "\n");
        const std::string notice = loadInChild(file);
        EXPECT_TRUE(contains(notice, c.says));
        EXPECT_LT(notice.size(), 400u);
        EXPECT_FALSE(fs::exists(file));
    }
}

// A damaged list whose aside name would be too long for the system stays
// where it is, untouched by later lessons, which the form keeps for the session.
TEST(TaughtListFault, ADamagedListThatCannotBeSetAsideIsNeverWrittenOver)
{
    TTempDir dir;
    const fs::path file = dir / (std::string(245, 't') + ".tsv");
    const std::string damaged = std::string(kTaughtHeader) + "\n7\tx\n";
    writeFile(file, damaged);
    TTaughtFile store(file);

    TRecognitionForm form;
    form.create(420, 420);
    form.ZyxFann = std::make_unique<TZyxFann>(std::initializer_list<uint32_t>{32, 4, 10}, 1.0f);
    const std::string notice = form.startLearning({}, store);
    EXPECT_TRUE(contains(notice, "移すこともできないため、教えた絵は保存しません"));
    EXPECT_FALSE(form.keepsTaught());
    form.mouseDown(200, 60);
    form.mouseUp(200, 380);
    const TFormAnswer answer = form.teach(3, ".");
    ASSERT_EQ(answer.memo.size(), 11u);
    EXPECT_TRUE(answer.memo[10].starts_with("「3」と覚えました（教えた絵 1 枚"));
    EXPECT_EQ(form.taught().size(), 1u);
    EXPECT_THROW(store.update([](std::vector<TDrawing>& list) { list.clear(); }), EFileUnwritable);
    EXPECT_EQ(readFile(file), damaged);
}

// Another program holding the list too long: the lesson is refused with the
// reason and can be given again; the list stays kept, not given up for the session.
TEST(TaughtListFault, ABusyListRefusesTheLessonAndKeepsTheList)
{
    TTempDir dir;
    bool busy = false;
    TTaughtFile store(dir / "taught.tsv", [&](const std::function<void()>& work) {
        if (busy) throw ETaughtListBusy("使用中");
        work();
    });
    TRecognitionForm form;
    form.create(420, 420);
    form.ZyxFann = std::make_unique<TZyxFann>(std::initializer_list<uint32_t>{32, 4, 10}, 1.0f);
    form.startLearning({}, store);
    form.mouseDown(200, 60);
    form.mouseUp(200, 380);
    busy = true;
    EXPECT_THROW(form.teach(3, "."), ETaughtListBusy);
    EXPECT_TRUE(form.taught().empty());
    EXPECT_TRUE(form.keepsTaught());
    EXPECT_FALSE(form.recognise(".").memo.empty());  // reading goes on while the list is busy
    busy = false;
    form.teach(3, ".");
    EXPECT_EQ(TTaughtFile(dir / "taught.tsv").load().drawings.size(), 1u);
}

}  // namespace
