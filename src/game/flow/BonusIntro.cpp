#include "game/flow/BonusIntro.h"

#include "game/flow/Narrator.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataManager.h"

void BonusIntro::Start() {
    if (GameData::WasBonusIntroPlayed()) return;
    GameData::SetBonusIntroPlayed(true);
    // Saved at once, or the home screen's next read of the save file would play it again.
    if (GameDataManager* manager = GameDataManager::Instance()) manager->SaveData();
    Narrator::Say("bonusIntro");
}
