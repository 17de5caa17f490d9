/*
 * Fills the 19 unlock steps, for cats 2 to 20, and the points per cat.
 */
#include "game/balance/ScoreSettingData.h"

namespace Mirubo::GameBalance {

ScoreSettingData::ScoreSettingData()
    : m_unlock{
          {2, 3000},     {3, 6000},     {4, 18000},    {5, 54000},    {6, 135000},
          {7, 324000},   {8, 745200},   {9, 894200},   {10, 983600},  {11, 1082000},
          {12, 1190200}, {13, 1309200}, {14, 1440100}, {15, 1584200}, {16, 1742600},
          {17, 1916800}, {18, 2108500}, {19, 2319400}, {20, 2551300},
      } {
    // Cat 1 gives 100 points, cat 2 150, and cat 20 1050.
    for (int k = 1; k <= 20; ++k) m_Chara[k] = 50 * k + 50;
}

}  // namespace Mirubo::GameBalance
