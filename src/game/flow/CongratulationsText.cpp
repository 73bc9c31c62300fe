/*
 * Chooses the praise when the screen starts and has the narrator speak the matching line, even
 * where there is no label to write on.
 */
#include "game/flow/CongratulationsText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/flow/Narrator.h"
#include "game/progress/GameData.h"

void CongratulationsText::Start() {
    auto* label = GetComponent<engine::Text>();
    // Asked first, so a bonus picture never gets a suspect's line, whatever the finished count.
    if (GameData::IsBonusLevel(GameData::GetLastPlayedLevelId())) {
        if (label) label->text = BonusText;
        Narrator::Say("bonusPraise");
    } else if (GameData::GetFinishedLevelsCount() == 1) {
        if (label) label->text = FirstText;
        Narrator::Say("firstSuspectIdentified");
    } else if (GameData::AreAllNONBonusLevelsFinished()) {
        if (label) label->text = LastText;
        Narrator::Say("lastSuspectIdentified");
    } else {
        // Here the label keeps the text it came with.
        Narrator::Say("nextSuspectIdentified");
    }
}
