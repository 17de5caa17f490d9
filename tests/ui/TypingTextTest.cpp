/*
 * Checks how a text is cut for typing it out step by step: clusterCount() says how many steps a
 * reader sees, and prefix(n) gives the text after n of them with the open tags closed. One table
 * holds the texts, each with its count, a cut and the expected prefix.
 */
#include <gtest/gtest.h>

#include "engine/ui/TypingText.h"

using engine::TypingText;

TEST(TypingText, StepsByWhatTheReaderSeesAndKeepsTagsWhole) {
    struct Case {
        const char* why;
        const char* text;
        int clusters;
        int n;
        const char* shown;
    };
    // In the second row a, b, c, d and e make five steps. A cut at 3 falls after c, inside the
    // bold tag, so the closing tag is added.
    for (const Case& c : {
             Case{"plain", "abc", 3, 2, "ab"},
             Case{"a tag is no step and closes after the cut", "ab<b>cd</b>e", 5, 3, "ab<b>c</b>"},
             Case{"nothing typed yet keeps only the tags", "<color=#FF8A5B>hi</color>", 2, 0,
                  "<color=#FF8A5B></color>"},
             Case{"nested tags", "<size=20><b>xy</b></size>z", 3, 1, "<size=20><b>x</b></size>"},
             Case{"an unknown tag is text", "a<x>b", 5, 2, "a<"},
             Case{"Japanese by character", "ラインを<color=#FF8A5B>ネコ</color>が", 7, 5,
                  "ラインを<color=#FF8A5B>ネ</color>"},
             Case{"Thai marks stay with their letter", "ที่นี่", 2, 1, "ที่"},
             Case{"a combining accent stays with its letter", "e\u0301x", 2, 1, "e\u0301"},
             Case{"a line break is one step", "a\nb", 3, 2, "a\n"},
             Case{"past the end shows everything", "ab<b>c</b>", 3, 9, "ab<b>c</b>"},
             Case{"empty", "", 0, 1, ""},
         }) {
        SCOPED_TRACE(c.why);
        TypingText t(c.text);
        EXPECT_EQ(t.clusterCount(), c.clusters);
        EXPECT_EQ(t.prefix(c.n), c.shown);
        // At the full count the original text must come back unchanged, tags included.
        EXPECT_EQ(t.prefix(t.clusterCount()), c.text);
    }
}
