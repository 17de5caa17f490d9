/*
 * Stamps a score with its date as text; hour 8, minute 5, second 9 ends in "8:05:09".
 */
#include "game/persistence/ScoreItem.h"

#include <cstdio>

ScoreItem::ScoreItem(int score_, const engine::DateTime& date_) : score(score_), date(dateText(date_)) {}

std::string ScoreItem::dateText(const engine::DateTime& d) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
    return text;
}
