// Commit records: read back as written, and a record cut short anywhere, or with a byte
// changed, is recognised as no record.
#include <gtest/gtest.h>

#include "toolkit/io/commit_journal.hpp"

namespace {

Io::journal sample() {
    Io::journal j;
    j.process = 4242;
    j.folders = {{"/home/me/app", {2049, 77}, ".~zelmic-4242-0.lck", ".~zelmic-4242-9.jnl"},
                 {"/home/me/app/p q", {2049, 78}, ".~zelmic-4242-3.lck", ".~zelmic-4242-10.jnl"}};
    using kind = Io::journal_entry::kind;
    j.entries = {{kind::folder, 0, "mt", "", "", {2049, 90}, {}},
                 {kind::replaced, 0, "a b.class", ".~zelmic-4242-5.old", ".~zelmic-4242-1.tmp", {2049, 80}, {2049, 81}},
                 {kind::created, 1, "end 12 .class", "", ".~zelmic-4242-2.tmp", {}, {2049, 82}},
                 {kind::consumed, 1, "Q.class", ".~zelmic-4242-6.old", "", {2049, 83}, {}}};
    return j;
}

TEST(CommitJournal, ARecordReadsBackAsWritten) {
    Io::journal j = sample();
    EXPECT_EQ(Io::decode_journal(Io::encode_journal(j)), j);
    j.done = true;
    EXPECT_EQ(Io::decode_journal(Io::encode_journal(j)), j);
    EXPECT_EQ(Io::decode_journal(Io::encode_journal(Io::journal{})), Io::journal{});
}

TEST(CommitJournal, ATornOrChangedRecordIsNone) {
    const std::string bytes = Io::encode_journal(sample());
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_EQ(Io::decode_journal(bytes.substr(0, cut)), std::nullopt) << cut;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        EXPECT_EQ(Io::decode_journal(changed), std::nullopt) << at;
    }
    EXPECT_EQ(Io::decode_journal(bytes + bytes), std::nullopt);
    EXPECT_EQ(Io::decode_journal(std::string(bytes.size(), '\0')), std::nullopt);
}

}  // namespace
