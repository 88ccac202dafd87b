// The form that the window and the page share, without either: one network
// to read with, so that a network put in its place changes what is read,
// taught or not, and each lesson goes through the store it keeps.
#include <gtest/gtest.h>

#include <cmath>

#include "RecognitionForm.h"

namespace {

// A network of the reading shape whose weights follow `seed`: two seeds, two networks that read apart.
std::unique_ptr<TZyxFann> network(float seed)
{
    auto net = std::make_unique<TZyxFann>(std::initializer_list<uint32_t>{32, 8, 10}, 1.0f);
    std::vector<TFann_Connection> weights = net->GetConnectionArray();
    for (std::size_t k = 0; k < weights.size(); ++k) weights[k].weight = 0.5f * std::sin(seed * float(k) + 0.3f);
    net->SetWeightArray(weights);
    return net;
}

class RecognitionFormTest : public testing::Test {
protected:
    TRecognitionForm form;
    TTaughtText store;

    void SetUp() override
    {
        form.create(420, 420);
        form.ZyxFann = network(1.7f);
        form.startLearning({}, store);
        form.mouseDown(120, 80);
        form.mouseMove(300, 90);
        form.mouseUp(200, 380);
    }

    TOutputs read() { return form.recognise(".").memo.empty() ? TOutputs{} : form.reading()->outputs; }
};

TEST_F(RecognitionFormTest, ReadsWithTheNetworkItHoldsNow)
{
    const TOutputs first = read();
    EXPECT_EQ(first, recognise(*form.bmp, *form.ZyxFann, ".")->outputs);
    form.ZyxFann = network(2.9f);
    const TOutputs swapped = read();
    EXPECT_NE(swapped, first);
    EXPECT_EQ(swapped, recognise(*form.bmp, *form.ZyxFann, ".")->outputs);
}

// Taught, the form reads with the network it holds adapted to the list: put
// another in its place and the list is learned anew on it, as a form that
// had started with it would have.
TEST_F(RecognitionFormTest, AnotherNetworkIsAdaptedToTheListAnew)
{
    form.teach(4, ".");
    form.ZyxFann = network(2.9f);
    const TOutputs swapped = read();

    TRecognitionForm fresh;
    TTaughtText same;
    same.setText(store.text());
    fresh.create(420, 420);
    fresh.ZyxFann = network(2.9f);
    fresh.startLearning({}, same);
    fresh.bmp->Assign(*form.bmp);
    fresh.recognise(".");
    EXPECT_EQ(swapped, fresh.reading()->outputs);
    EXPECT_NE(swapped, recognise(*form.bmp, *form.ZyxFann, ".")->outputs);
}

}  // namespace

namespace {

// Lessons taken back one by one, newest first, end where no lesson was
// given: the network file's network, bit for bit.
TEST_F(RecognitionFormTest, UndoingEveryLessonEndsWithTheFilesNetwork)
{
    const TOutputs plain = read();
    TBitmap drawn;
    drawn.Assign(*form.bmp);
    for (const int digit : {4, 6, 1}) {
        form.clear(".");
        form.mouseDown(100 + 30 * digit, 60);
        form.mouseUp(250, 300);
        form.teach(digit, ".");
    }
    form.bmp->Assign(drawn);
    ASSERT_EQ(form.taught().size(), 3u);
    EXPECT_NE(read(), plain);
    for (const auto& [digit, left] : {std::pair{1, 2}, {6, 1}, {4, 0}}) {
        const TFormAnswer answer = form.undo(".");
        EXPECT_EQ(answer.memo.back(), "最後に教えた「" + std::to_string(digit) + "」を取り消しました（教えた絵 " +
                                          std::to_string(left) + " 枚）。");
        EXPECT_EQ(parseDrawings(kTaughtHeader, store.text()).size(), std::size_t(left));
    }
    EXPECT_EQ(read(), plain);
    EXPECT_EQ(form.undo(".").memo.back(), "取り消す教えた絵がありません。");
}

}  // namespace
