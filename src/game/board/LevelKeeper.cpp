/*
 * Compares the palette's live state (squares left and buckets left) with the pair last saved, and
 * writes a progress record when they differ. Awake notes the level, its image and its bucket
 * allowance; Restore applies a matching record and takes its numbers as the saved pair. From then
 * on LateUpdate makes the checkpoints and OnDestroy keeps what the last one missed, both by way of
 * Changed and Keep. Awake has to come before Restore, which uses the noted level and image and
 * overwrites the bucket count that the allowance is read from.
 */
#include "game/board/LevelKeeper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "game/board/ColorPalette.h"
#include "game/board/Square.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataManager.h"
#include "network/RestAPI.h"

void LevelKeeper::Awake() {
    level_ = GameData::GetLastPlayedLevelId();
    image_ = GameData::GetCurrentImageName();
    allowance_ = GameData::GetBucketLeft();
}

void LevelKeeper::Restore() {
    ColorPalette* colours = palette.Get();
    if (!colours) return;
    BoardModel& board = *colours->board;
    const int level = level_;
    const LevelInProgress* kept = GameData::LevelInProgressOf(level);
    if (!kept) return;
    // The order matters: RestorePainted is tried on the board only after the image name and the
    // fingerprint agree, and RestSum is read after it, so a record that leaves nothing to paint is
    // dropped as well.
    if (kept->image != image_ || kept->board != board.Fingerprint() ||
        !board.RestorePainted(kept->painted) || board.RestSum() == 0) {
        engine::Log::Warning("The half-painted level " + std::to_string(level) + " no longer matches its image; it starts afresh");
        GameData::ForgetLevelInProgress(level);
        return;
    }
    GameData::SetBucketLeft(kept->bucketLeft);
    // The child at index n shows cell n, so the loop stops at the shorter of the two lists.
    for (BoardModel::Cell cell = 0; cell < board.CellCount() && cell < transform.ChildCount(); ++cell)
        if (board.IsPainted(cell))
            if (auto* square = transform.GetChild(cell).gameObject.GetComponent<Square>()) square->ShowPaintedLook();
    // From here Changed compares with the restored numbers instead of -1, which stands for a level
    // with nothing saved yet.
    savedRest_ = board.RestSum();
    savedBuckets_ = kept->bucketLeft;
}

bool LevelKeeper::Changed() const {
    const ColorPalette* colours = palette.Get();
    if (!colours || !colours->isInitialized || colours->board->RestSum() == 0) return false;
    // Finished during this visit (the test shortcut leaves squares unpainted): nothing to keep.
    if (GameData::IsLevelFinished(level_) && !GameData::WasLevelAlreadyFinished()) return false;
    const int rest = colours->board->RestSum();
    const int total = static_cast<int>(colours->board->CellCount());
    // Nothing painted and no bucket used is no half-painted level.
    if (savedRest_ < 0 && rest == total && colours->bucketLeft == allowance_) return false;
    return rest != savedRest_ || colours->bucketLeft != savedBuckets_;
}

void LevelKeeper::LateUpdate() {
    if (!Changed()) {
        changedAt_ = -1;
        return;
    }
    const double now = engine::Time::time();
    // The first changed frame starts the clock and further painting does not restart it, so a
    // child who never pauses is still saved: a change at 10.0 s is kept on the first frame from
    // 11.0 s on.
    if (changedAt_ < 0) changedAt_ = now;
    if (now - changedAt_ >= CheckpointSeconds) Keep(false);
}

void LevelKeeper::OnDestroy() {
    if (Changed()) Keep(true);
}

// Call only after Changed has returned true: that is what proves the palette is there, and it is
// dereferenced here without a test.
void LevelKeeper::Keep(bool leaving) {
    const ColorPalette& colours = *palette;
    const BoardModel& board = *colours.board;
    GameData::KeepLevelInProgress({level_, image_, board.Fingerprint(), board.PaintedText(), colours.bucketLeft});
    savedRest_ = board.RestSum();
    savedBuckets_ = colours.bucketLeft;
    changedAt_ = -1;
    // A signed-in player's slot is written when the level is left, not at every checkpoint.
    GameDataManager* manager = GameDataManager::Instance();
    if (!manager) return;
    if (leaving || !Orvane::Network::RestAPI::UserLogged) manager->SaveData();
}
