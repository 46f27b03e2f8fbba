// Commit records: read back as written; a record cut short anywhere, or with a byte changed,
// is no record, and one naming anything but its own run's files and single names in its
// folders is none either.
#include <gtest/gtest.h>

#include <functional>

#include "toolkit/io/commit_journal.hpp"

namespace {

Io::journal sample() {
    Io::journal j;
    j.run = "4242-77";
    j.folders = {{"/home/me/app", {2049, 77}, ".~zelmic-4242-77-0.lck", ".~zelmic-4242-77-9.jnl"},
                 {"/home/me/app/p q", {2049, 78}, ".~zelmic-4242-77-3.lck", ".~zelmic-4242-77-10.jnl"}};
    using kind = Io::journal_entry::kind;
    j.entries = {{kind::folder, 0, "mt", "", "", {2049, 90}, {}},
                 {kind::replaced, 0, "a b.class", ".~zelmic-4242-77-5.old", ".~zelmic-4242-77-1.tmp", {2049, 80}, {2049, 81}},
                 {kind::created, 1, "end 12 .class", "", ".~zelmic-4242-77-2.tmp", {}, {2049, 82}},
                 {kind::consumed, 1, "Q.class", ".~zelmic-4242-77-6.old", "", {2049, 83}, {}}};
    return j;
}

TEST(CommitJournal, ARecordReadsBackAsWritten) {
    Io::journal j = sample();
    EXPECT_EQ(Io::decode_journal(Io::encode_journal(j)), j);
    j.done = true;
    EXPECT_EQ(Io::decode_journal(Io::encode_journal(j)), j);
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
    // Cut short: what a run killed while writing it leaves; changed: not that.
    for (std::size_t cut = 0; cut + 1 < bytes.size(); ++cut) EXPECT_TRUE(Io::is_cut_short(bytes.substr(0, cut))) << cut;
    EXPECT_FALSE(Io::is_cut_short(bytes));
    std::string changed = bytes;
    changed[40] = static_cast<char>(changed[40] ^ 0x01);
    EXPECT_FALSE(Io::is_cut_short(changed));
    EXPECT_FALSE(Io::is_cut_short("#!/bin/sh\nrm -rf ~\n"));
}

// A record is outside input: whoever may write in the folder may have written it. Every name
// in it must be one name in its own folder, and every hidden name, temporary, lock and record
// a file of the run it names.
TEST(CommitJournal, ARecordNamingAnythingElseIsNone) {
    const struct {
        const char* what;
        std::function<void(Io::journal&)> change;
    } rows[] = {
        {"a full path", [](Io::journal& j) { j.entries[1].name = "/home/me/.profile"; }},
        {"a parent", [](Io::journal& j) { j.entries[1].name = "../b.class"; }},
        {"the parent itself", [](Io::journal& j) { j.entries[0].name = ".."; }},
        {"a sub-folder", [](Io::journal& j) { j.entries[2].name = "p/b.class"; }},
        {"a Windows separator", [](Io::journal& j) { j.entries[2].name = "p\\b.class"; }},
        {"a drive", [](Io::journal& j) { j.entries[2].name = "C:b.class"; }},
        {"a hidden name of the user's", [](Io::journal& j) { j.entries[1].hidden = "a.class"; }},
        {"a hidden name of another run", [](Io::journal& j) { j.entries[3].hidden = ".~zelmic-4242-78-6.old"; }},
        {"a temporary with a record's suffix", [](Io::journal& j) { j.entries[2].temporary = ".~zelmic-4242-77-2.jnl"; }},
        {"a temporary outside", [](Io::journal& j) { j.entries[2].temporary = "../.~zelmic-4242-77-2.tmp"; }},
        {"a lock of the user's", [](Io::journal& j) { j.folders[0].lock = "a.class"; }},
        {"a record of another run", [](Io::journal& j) { j.folders[1].journal = ".~zelmic-1-10.jnl"; }},
        {"a consumed file without its hidden name", [](Io::journal& j) { j.entries[3].hidden.clear(); }},
        {"a made folder with a temporary", [](Io::journal& j) { j.entries[0].temporary = ".~zelmic-4242-77-4.tmp"; }},
        {"no run", [](Io::journal& j) { j.run.clear(); }},
        {"no folder", [](Io::journal& j) { j.folders.clear(), j.entries.clear(); }},
    };
    for (const auto& row : rows) {
        Io::journal j = sample();
        row.change(j);
        EXPECT_EQ(Io::decode_journal(Io::encode_journal(j)), std::nullopt) << row.what;
    }
}

// Run files: an older version's ".~zelmic-PID-N" and ".~zelmic-PID-RUN-N"; nothing else.
TEST(CommitJournal, RunFilesAreKnownByTheirRun) {
    const struct {
        const char* name;
        const char* run;  // nullptr: no run file
    } rows[] = {
        {".~zelmic-12-3.tmp", "12"},           {".~zelmic-12-345-6.old", "12-345"},
        {".~zelmic-12-345-6.jnl", "12-345"},   {".~zelmic-12-345-6.lck", "12-345"},
        {".~zelmic-12-345-6-7.tmp", nullptr},  {".~zelmic-12.tmp", nullptr},
        {".~zelmic-12-345-6.TMP", nullptr},    {".~zelmic--3.tmp", nullptr},
        {"~zelmic-12-3.tmp", nullptr},         {".~zelmic-12-3.tmpx", nullptr},
        {".~zelmic-12345678901-3.tmp", nullptr}, {".~zelmic-12-x-3.tmp", nullptr},
    };
    for (const auto& row : rows) {
        std::string_view run, suffix;
        const bool is = Io::is_run_file(row.name, run, suffix);
        EXPECT_EQ(is, row.run != nullptr) << row.name;
        if (is && row.run) {
            EXPECT_EQ(run, row.run) << row.name;
        }
    }
    // This run's own names carry its random part: one a run of the same number had is not its.
    std::string_view run, suffix;
    const std::string mine = Io::new_run_file_name(".tmp");
    ASSERT_TRUE(Io::is_run_file(mine, run, suffix));
    EXPECT_EQ(run, Io::current_run());
    EXPECT_NE(Io::current_run().find('-'), std::string::npos);
}

}  // namespace
