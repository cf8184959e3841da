// The player's driving, firing and orders, one battle update at a time. Keys count as held when
// GetAsyncKeyState returns anything non-zero; the fire button only while its top bit is set.
#include "battle/player_action.h"

#include <algorithm>

#include "battle/field_edge.h"
#include "battle/support_order.h"
#include "engine/game_math.h"
#include "engine/progress.h"
#include "engine/sound.h"
#include "platform/window/input.h"

namespace {

constexpr float TOP_SPEED = 0.16f;
constexpr float SPEED_STEP = 0.0008f;
constexpr float TOP_TURN = 0.45f;
constexpr float TURN_STEP = 0.045f;

bool Held(int vk) { return GetAsyncKeyState(vk) != 0; }

// Held: ramp up to the limit. Released: coast down, and settle on exactly 0.
void Ramp(float& value, bool held, float step, float limit) {
    if (held) {
        if (value < limit) value += step;
    } else if (value > 0) {
        // Rounding may leave less than a step: coasting stops at exactly 0, never just below it.
        value = std::max(value - step, 0.0f);
    } else {
        value = 0;
    }
}

// Back to the start and silent, if the sound ever loaded.
void Hush(const SoundOwner& sound) {
    if (sound->Buffer != nullptr) sound->Stop();
}

}  // namespace

CPlayerAction::CPlayerAction() {
    Kind = KIND_PLAYER;
    WorldMatrix = TranslationMatrixOf(0, 9.8f, -210);
    FireSound = LoadedSound("./data/sound/SE/cannon1.wav");
    EngineSound = LoadedSound("./data/sound/SE/Tank_Endgine.wav");
    DriveSound = LoadedSound("./data/sound/SE/Tank_Drive.wav");
}

CPlayerAction::~CPlayerAction() = default;

void CPlayerAction::UpdateDrive() {
    PlayDriveSounds();
    Accelerate();
    if (Owner != nullptr && Owner->Bumped == 1) {
        ReverseSpeed = 0;
        ForwardSpeed = 0;
        Owner->Bumped = 0;
    }
    float s = ForwardSpeed - ReverseSpeed;
    EngineLoad = static_cast<int>(s * 60000);
    if (EngineLoad < 0) EngineLoad = -EngineLoad;
    Speed = s;
    Move(s);
    Turn();
    Fire();
    ReloadTimer -= 1;
    ReadSupportOrder();
}

// With last update's load: volumes above 0 are refused by the sound layer, which is why the engine stays
// at full volume until the load passes 7000.
void CPlayerAction::PlayDriveSounds() {
    DriveSound->Play(DSBPLAY_LOOPING, EngineLoad - 10000);
    EngineSound->Play(DSBPLAY_LOOPING, 7000 - EngineLoad);
}

void CPlayerAction::Accelerate() {
    Ramp(ForwardSpeed, Held('W'), SPEED_STEP, TOP_SPEED);
    Ramp(ReverseSpeed, Held('S'), SPEED_STEP, TOP_SPEED);
    Ramp(TurnLeft, Held('A'), TURN_STEP, TOP_TURN);
    Ramp(TurnRight, Held('D'), TURN_STEP, TOP_TURN);
}

// A tank on the edge may not step further; the clamp then holds it on the edge while it turns away.
void CPlayerAction::Move(float s) {
    if (InsideField(TranslationOf(WorldMatrix))) TranslateLocal(&WorldMatrix, 0, 0, s);
    ClampToField(&WorldMatrix);
}

void CPlayerAction::Turn() {
    float t = TurnRight - TurnLeft;
    // Wrapped by whole turns, as the drive matrix turns: the hull never drifts off its direction of travel.
    DriveHeading = WrapDegrees(DriveHeading + t);
    WorldMatrix = YawPitchRollDegrees(t, 0, 0) * WorldMatrix;
}

void CPlayerAction::Fire() {
    if ((GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0 || ReloadTimer > 0 || FireRequest != 0) return;
    FireRequest = 1;
    ReloadTimer = (175 - g_WeaponLevel[1]) * 2;
    FireSound->Rewind();
    FireSound->Play(0, 5000);
}

// In key order, so with several held the highest wins.
void CPlayerAction::ReadSupportOrder() {
    if (Held('1')) g_SupportOrder = ORDER_FOLLOW;
    if (Held('2')) g_SupportOrder = ORDER_HOLD;
    if (Held('3')) g_SupportOrder = ORDER_ROAM;
    if (Held('4')) g_SupportOrder = ORDER_ESCORT;
}

// The volume is refused (above 0): the drive noise keeps whatever volume it had.
void CPlayerAction::IntroDrive() {
    DriveSound->Play(DSBPLAY_LOOPING, 2000);
    ForwardSpeed = TOP_SPEED;
    Speed = TOP_SPEED;
    TranslateLocal(&WorldMatrix, 0, 0, TOP_SPEED);
}

void CPlayerAction::ResetDrive() {
    ForwardSpeed = 0;
    ReverseSpeed = 0;
    TurnLeft = 0;
    TurnRight = 0;
    WorldMatrix = TranslationMatrixOf(0, 9.8f, -210);
    DriveHeading = 0;
    Speed = 0;
    ReloadTimer = 0;
    FireRequest = 0;
    EngineLoad = 0;
    g_SupportOrder = ORDER_FOLLOW;
}

// The load of 10000 makes the first update's drive noise start silent.
void CPlayerAction::PrepareBattle() {
    EngineLoad = 10000;
    WorldMatrix = TranslationMatrixOf(0, 30, -210);
    for (const SoundOwner* sound : {&DriveSound, &EngineSound, &FireSound}) {
        (*sound)->Rewind();
        Hush(*sound);
    }
}

void CPlayerAction::Silence() {
    Hush(DriveSound);
    Hush(EngineSound);
    Hush(FireSound);
}
