#include <gtest/gtest.h>

#include "platform/profile/IProfile.hpp"
#include "settings/DrumLists.hpp"
#include "settings/DrumMapModel.hpp"
#include "tests/platform/profile/ProfileTestDirectory.hpp"

using namespace settings;

namespace {

constexpr const char* kDefault = "MIDI Default Percussion List";

class DrumMap : public ProfileTestDirectory {
  protected:
    void SetUp() override {
        ProfileTestDirectory::SetUp();
        drums = std::make_unique<IProfile>("DRUMS.INI");
        loadDefaultPatches(*drums);
        drums->addOrReplaceElementWithKey("36", "Kick", "Rock");
        drums->addOrReplaceElementWithKey("38", "Snare", "Rock");
    }
    static DrumMapModel::Question answer(bool yes, int& asked) {
        return [yes, &asked] {
            ++asked;
            return yes;
        };
    }
    std::unique_ptr<IProfile> drums;
};

}  // namespace

// A new list opens with keys 35-81 as "(Empty)"; saved as "Jazz Kit" with key 36 named it
// has 47 keys, 46 of them "(Empty)", written at once, and the list is closed.
TEST_F(DrumMap, NewListSavesEveryRecord) {
    std::vector<DrumRecordStruct> records = newDrumRecords();
    ASSERT_EQ(records.size(), 47u);
    EXPECT_EQ(records.front().key, "35");
    EXPECT_EQ(records.front().keyName, "B2");
    EXPECT_EQ(records.back().key, "81");
    EXPECT_EQ(records[25].keyName, "C5");  // key 60
    records[1].name = "Kick";
    DrumMapModel model;
    model.openNew();
    int asked = 0;
    const unsigned long writes = drums->writeCount();
    EXPECT_EQ(model.save(*drums, "Jazz Kit", records, answer(false, asked)),
              DrumMapModel::SaveResult::saved);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(drums->writeCount(), writes + 1);
    EXPECT_EQ(model.state(), DrumMapModel::OpenState::none);
    ASSERT_EQ(drums->numberOfKeys("Jazz Kit"), 47u);
    int empty = 0;
    for (const IString& key : drums->keyNames("Jazz Kit"))
        empty += drums->elementWithKey(key, "Jazz Kit") == "(Empty)";
    EXPECT_EQ(empty, 46);
    EXPECT_EQ(drums->elementWithKey("36", "Jazz Kit"), "Kick");
}

// An existing list is rewritten from its records: a key changed from 36 to 37 leaves no
// key 36, and of two records with one key the later name stays.
TEST_F(DrumMap, ExistingListIsRewrittenFromItsRecords) {
    std::vector<DrumRecordStruct> records = drumRecordsOf(*drums, "Rock");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, "Kick");
    EXPECT_EQ(records[1].keyName, "D3");
    records[0].key = "37";
    records.push_back({"Rim", "38", "D3"});
    DrumMapModel model;
    model.openExisting("Rock");
    int asked = 0;
    EXPECT_EQ(model.save(*drums, "Rock", records, answer(false, asked)),
              DrumMapModel::SaveResult::saved);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(drums->keyNames("Rock"), (std::vector<IString>{"37", "38"}));
    EXPECT_EQ(drums->elementWithKey("38", "Rock"), "Rim");
}

// Save refuses a missing name and a key that is empty or no MIDI key, naming the record,
// and writes nothing; the list stays open.
TEST_F(DrumMap, SaveRefusesMissingNameAndBadKeys) {
    struct Case {
        const char* name;
        const char* badKey;
        DrumMapModel::SaveResult result;
    } const cases[] = {
        {"", nullptr, DrumMapModel::SaveResult::nameMissing},
        {"Mine", "", DrumMapModel::SaveResult::keyMissing},
        {"Mine", "12a", DrumMapModel::SaveResult::keyNotNumeric},
        {"Mine", "200", DrumMapModel::SaveResult::keyOutOfRange},
    };
    for (const Case& c : cases) {
        std::vector<DrumRecordStruct> records = newDrumRecords();
        if (c.badKey) records[5].key = c.badKey;
        DrumMapModel model;
        model.openNew();
        int asked = 0;
        std::size_t bad = 99;
        const std::string before = fileText("DRUMS.INI");
        EXPECT_EQ(model.save(*drums, c.name, records, answer(true, asked), &bad), c.result)
            << c.name;
        EXPECT_EQ(fileText("DRUMS.INI"), before);
        EXPECT_EQ(model.state(), DrumMapModel::OpenState::newList);
        if (c.badKey) EXPECT_EQ(bad, 5u);
    }
}

// A new list under the name of another asks first: No writes nothing, Yes replaces the
// other list whole in one write.
TEST_F(DrumMap, NewListAsksBeforeReplacingAnother) {
    std::vector<DrumRecordStruct> records = {{"Tom", "45", "A3"}};
    DrumMapModel model;
    model.openNew();
    int asked = 0;
    const std::string before = fileText("DRUMS.INI");
    EXPECT_EQ(model.save(*drums, "Rock", records, answer(false, asked)),
              DrumMapModel::SaveResult::declined);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(fileText("DRUMS.INI"), before);
    EXPECT_EQ(model.state(), DrumMapModel::OpenState::newList);
    const unsigned long writes = drums->writeCount();
    EXPECT_EQ(model.save(*drums, "Rock", records, answer(true, asked)),
              DrumMapModel::SaveResult::saved);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(drums->writeCount(), writes + 1);
    EXPECT_EQ(drums->keyNames("Rock"), (std::vector<IString>{"45"}));
}

// Del keeps the default list without asking, keeps any list on No and removes it on Yes;
// De~f names the list in SEQUENCE.INI.
TEST_F(DrumMap, DeleteAndDefault) {
    DrumMapModel model;
    model.openExisting("Rock");
    int asked = 0;
    EXPECT_EQ(model.remove(*drums, kDefault, answer(true, asked)),
              DrumMapModel::DeleteResult::protectedList);
    EXPECT_EQ(model.remove(*drums, "Rock", answer(false, asked)),
              DrumMapModel::DeleteResult::declined);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(drums->containsApplication(kDefault));
    EXPECT_TRUE(drums->containsApplication("Rock"));
    EXPECT_EQ(model.state(), DrumMapModel::OpenState::existing);
    EXPECT_EQ(model.remove(*drums, "Rock", answer(true, asked)),
              DrumMapModel::DeleteResult::deleted);
    EXPECT_FALSE(drums->containsApplication("Rock"));
    EXPECT_EQ(model.state(), DrumMapModel::OpenState::none);

    IProfile sequence("SEQUENCE.INI");
    DrumMapModel::makeDefault(sequence, "Jazz Kit");
    EXPECT_EQ(sequence.elementWithKey("Default", "Drum Grid"), "Jazz Kit");
}
