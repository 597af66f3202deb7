/*
 * Checks a map with two levels of keys, above all which operations create entries. Indexing by a
 * first key adds an empty inner map, while ContainsKey and TryGet leave missing keys missing, so
 * the tests look at the size or the first-level keys after lookups too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MultiKeyDictionary.h"

namespace bellhop {
namespace {

using Dict = MultiKeyDictionary<std::string, int, std::string>;

TEST(MultiKeyDictionaryTest, ReadingMissingFirstKeyAddsEmptyInnerMap) {
    Dict dict;
    // Must be a reference: with a copy, the write to inner[3] below would not reach dict.
    auto& inner = dict["lobby"];
    EXPECT_TRUE(inner.empty());
    EXPECT_EQ(dict.size(), 1u);
    EXPECT_TRUE(dict.ContainsKey("lobby"));

    // The returned map is the stored one.
    inner[3] = "sofa";
    EXPECT_TRUE(dict.ContainsKey("lobby", 3));
    EXPECT_EQ(dict.Get("lobby").at(3), "sofa");
    EXPECT_EQ(dict.size(), 1u);
}

TEST(MultiKeyDictionaryTest, ContainsKeyNeedsBothLevelsAndDoesNotInsert) {
    Dict dict;
    dict.Set("lobby", 1, "desk");
    dict["kitchen"];  // first level only

    struct Case {
        const char* key1;
        int key2;
        bool expected;
    };
    const Case cases[] = {
        {"lobby", 1, true},
        {"lobby", 2, false},
        {"kitchen", 1, false},
        {"garden", 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dict.ContainsKey(c.key1, c.key2), c.expected) << c.key1 << "/" << c.key2;
    }
    EXPECT_FALSE(dict.ContainsKey("garden"));
    // Only "lobby" and "kitchen"; a lookup that inserted "garden" would make it 3.
    EXPECT_EQ(dict.size(), 2u);
}

TEST(MultiKeyDictionaryTest, SetTryGetRemove) {
    Dict dict;
    dict.Set("lobby", 1, "desk");
    dict.Set("lobby", 1, "counter");  // overwrites
    dict.Set("lobby", 2, "plant");
    dict.Set("attic", 5, "box");

    ASSERT_NE(dict.TryGet("lobby", 1), nullptr);
    EXPECT_EQ(*dict.TryGet("lobby", 1), "counter");
    EXPECT_EQ(dict.TryGet("lobby", 9), nullptr);
    EXPECT_EQ(dict.TryGet("garden", 1), nullptr);
    EXPECT_FALSE(dict.ContainsKey("garden"));
    // Keys come back sorted, not in the order they were set, since "lobby" went in first.
    EXPECT_EQ(dict.Keys(), (std::vector<std::string>{"attic", "lobby"}));

    EXPECT_TRUE(dict.Remove("lobby", 1));
    EXPECT_FALSE(dict.Remove("lobby", 1));
    EXPECT_FALSE(dict.ContainsKey("lobby", 1));
    EXPECT_TRUE(dict.ContainsKey("lobby", 2));

    // With one key the whole inner map goes, including the "box" still stored under 5.
    EXPECT_TRUE(dict.Remove("attic"));
    EXPECT_FALSE(dict.Remove("attic"));
    EXPECT_EQ(dict.Keys(), std::vector<std::string>{"lobby"});
}

}  // namespace
}  // namespace bellhop
