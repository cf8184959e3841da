// The folder of automatic records: every game that is not itself a replay is recorded to
// <state folder>/replays/velkaro-YYYYMMDD-HHMMSS.txt (user_folder.h), named by the local time it started;
// a second game started within the same second gets "-2", "-3" … before ".txt". Only the newest
// KEPT_RECORDS stay; older ones are removed when a new one is made. Nothing else in the folder is touched.
#pragma once

#include <ctime>
#include <string>
#include <vector>

constexpr size_t KEPT_RECORDS = 20;

// The record's file name for a start at `when` (local time), the `sequence`th of that second (from 1).
std::string AutomaticRecordName(const std::tm& when, int sequence);

// Makes the folder (its last step the user's alone, user_folder.h) and a new record in it, opened for writing; the
// file descriptor, with its path in *path, or −1 with the reason in *error.
int CreateAutomaticRecord(const std::string& folder, std::time_t now, std::string* path, std::string* error);

// The automatic records in `folder`, oldest first.
std::vector<std::string> AutomaticRecords(const std::string& folder);
// Removes all but the newest `keep` of them.
void PruneAutomaticRecords(const std::string& folder, size_t keep);
