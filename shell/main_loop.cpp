// Start-up, the main loop, pacing, the state table and the hot keys.
#include <cstdio>

#include "platform/disk_files.h"
#include "shell/form1.h"
#include "base/little_endian.h"

namespace vemi {

namespace {
constexpr int64_t kItemTableBytes = 400000;
constexpr int64_t kEnemyTableBytes = 40400;

bool JoystickConnected(IInput& input, Long id) {
    JoyReading reading;
    return input.JoystickCount() > 0 && input.QueryJoystick(id, reading);
}
}  // namespace

void Form1::LoadTableFiles() {
    // A missing or wrong-sized table would leave the game running on zeros:
    // refuse to start and say which file is wrong, creating nothing.
    auto load = [&](const char* name, int64_t size) {
        auto bytes = platform.files.ReadAll(name);
        if (!bytes) RefuseStart(name, std::string("\"") + name + "\" が見つかりません。", kRemedyRebuild);
        if (static_cast<int64_t>(bytes->size()) != size) {
            RefuseStart(name,
                        std::string("\"") + name + "\" の大きさが違います（" + std::to_string(bytes->size()) +
                            " バイト、正しくは " + std::to_string(size) + " バイト）。",
                        kRemedyReplace);
        }
        return *bytes;
    };
    const std::vector<uint8_t> items = load("itable.dat", kItemTableBytes);
    const std::vector<uint8_t> enemies = load("etable.dat", kEnemyTableBytes);
    for (size_t i = 0; i < 100000; ++i) ItemTable[i] = ReadLongLE(items, i * 4);
    for (size_t i = 0; i < 10000; ++i) EnemyTable[i] = ReadLongLE(enemies, i * 4);
    for (size_t i = 0; i < 100; ++i) SpeciesOrder[i] = ReadLongLE(enemies, 40000 + i * 4);
    ValidateTableFiles();
}

void Form1::ReadKeyFile() {
    UseJoystick = 0;
    JoyButtonMap.fill(0);
    JoyButtonAssigned.fill(0);
    JoystickId = 0;
    auto bytes = platform.files.ReadAll("key.dat");
    if (!bytes) {
        platform.files.WriteAll("key.dat", {});
        return;
    }
    // A short file reads as zeros past its end.
    auto at = [&](size_t i) { return i * 4 + 4 <= bytes->size() ? ReadLongLE(*bytes, i * 4) : 0; };
    UseJoystick = at(0);
    for (size_t k = 0; k < 5; ++k) {
        JoyButtonMap[k] = at(1 + k);
        JoyButtonAssigned[k] = at(6 + k);
    }
    JoystickId = at(11);
    // Values outside their ranges read as "none".
    for (size_t k = 0; k < 5; ++k) {
        if (JoyButtonMap[k] < -1 || JoyButtonMap[k] > 7) JoyButtonMap[k] = -1;
        if (JoyButtonAssigned[k] != 0 && JoyButtonAssigned[k] != 1) JoyButtonAssigned[k] = 0;
    }
    if (JoystickId < 0 || JoystickId > 15) JoystickId = 0;
}

void Form1::WriteKeyFile() {
    std::vector<uint8_t> out;
    PutLongLE(out, UseJoystick);
    for (Long v : JoyButtonMap) PutLongLE(out, v);
    for (Long v : JoyButtonAssigned) PutLongLE(out, v);
    PutLongLE(out, JoystickId);
    platform.files.WriteAll("key.dat", out);
}

void Form1::RefuseStart(const std::string& name, const std::string& problem, const char* remedy) {
    throw StartupError{problem + "\n場所: " + ShownPath(name) + "\n" + remedy};
}

std::string Form1::ShownPath(const std::string& name) { return ShownRealPath(platform.files.Resolve(name)); }

void Form1::ClaimProgramFolder() {
    std::string problem;
    switch (platform.files.ClaimFolder(problem)) {
        case IFiles::Claim::Taken: break;
        case IFiles::Claim::Busy:
            throw StartupError{
                "このフォルダのゲームはすでに起動しています。\n場所: " + ShownRealPath(platform.files.ProgramDir()) +
                "\n同じフォルダからは一つしか起動できません（プロフィールを上書きし合わないため）。"
                "起動中のゲームを使ってください。その画面が見当たらないときは、端末で次を実行して"
                "終わらせてから、もう一度起動してください（起動中の vemi はすべて終わります）:\n"
                "pkill -KILL -x vemi"};
        case IFiles::Claim::Unclaimed:
            // Refusing to start over it would leave such a folder unplayable.
            std::fprintf(stderr,
                         "vemi: %s; the game plays on, but a second copy started from this folder is not refused\n",
                         problem.c_str());
            break;
    }
}

void Form1::Form_Load(bool* windowAnswer) {
    // A refusal is shown while the platform still exists, so the player sees
    // why the game does not start (and a headless run records it).
    try {
        ClaimProgramFolder();
        RandomTable.assign(100000, 0.0);
        BuildTrigTables();
        CellSize = 16;
        LoadTableFiles();
        std::string fontProblem;
        // In plain ASCII: without its fonts the game can show it only in the
        // desktop's own message box.
        if (!platform.text.Ready(fontProblem)) throw StartupError{"Vemi cannot start: " + fontProblem + "."};
        const bool windowed = windowAnswer ? *windowAnswer
                                           : platform.display.AskYesNo("ウィンドウモードで起動しますか？");
        Windowed = windowed;
        platform.display.OpenWindow(windowed, windowed ? "Vemi体験版" : "");
        BuildGameTables();
        FrameCounter = 0;
        BuildLayer = 0;
        platform.system.SeedRandomFromClock();
        FillRandomTable(10000);
        GameState = Title;
        BuildTitleMap();
        RandomIndex = 0;
        LoadOrCreateProfile();
        ReadKeyFile();
        KeyConfigStep = -1;
        // A configured joystick that is not connected would leave no key to play
        // with: configure afresh, as without "key.dat", reading the keyboard.
        // The file keeps the joystick until the configuration writes it.
        if (UseJoystick == 1 && !JoystickConnected(platform.input, JoystickId)) {
            UseJoystick = 0;
            JoyButtonAssigned.fill(0);
            JoystickId = 0;
        }
        if (UseJoystick == 0) {
            GameState = KeySetup;
            JoyButtonMap.fill(-1);
        }
        ReadJoystick();
        CurrentBgm = -1;
    } catch (const StartupError& e) {
        platform.display.ShowMessage(e.message);
        throw;
    }
}

void Form1::RunForever() {
    for (;;) RunTurn();
}

void Form1::RunTurn() {
    LastSoundName.clear();
    FrameInSecond = Mod(static_cast<int64_t>(FrameInSecond) + 1, 21);
    FrameStart = platform.clock.Millis();
    if (FrameInSecond == 0) SecondStart = platform.clock.Millis();
    if (BusyMs >= 1000) {
        LoadMeterRed = IdleMs < 100;
        MeterFrames = 0;
        BusyMs = 0;
        IdleMs = 0;
    } else {
        MeterFrames += 1;
    }
    FrameCounter = FrameCounter >= 99999 ? 0 : FrameCounter + 1;
    if (UseJoystick == 1) {
        ReadJoystick();
    } else {
        ReadKeyboard();
    }
    if (PlayTime < 1000000 && GameState != GameStateId::Home) PlayTime += 1;
    {
        struct ModalReadsEnd {
            bool& modal;
            ~ModalReadsEnd() { modal = false; }
        } end{PadReadsAreModal};
        PadReadsAreModal = GameState != KeySetup;
        RunStateProcedure();
    }
    ProcessWindowEvents();

    ElapsedMs = platform.clock.Millis() - SecondStart;
    TargetMs = ToLong(1000.0 / 21.0 * (FrameInSecond + 1));
    if (Turbo != 0 || FastForward != 0) {
        MeterFrames = 0;
        BusyMs = 1000;
        FrameInSecond = 0;
        FrameStart = platform.clock.Millis();
        SecondStart = platform.clock.Millis();
    } else if (TargetMs > ElapsedMs) {
        const int64_t sleep = TargetMs - ElapsedMs;
        platform.clock.Sleep(static_cast<int32_t>(sleep));
        IdleMs += sleep;
    } else {
        platform.clock.Sleep(ToLong(1000.0 / 21.0 - 1));
        IdleMs = static_cast<int64_t>(RoundHalfEven(1000.0 / 21.0 + static_cast<double>(IdleMs) - 1));
    }
    BusyMs += platform.clock.Millis() - FrameStart;
}

void Form1::RunStateProcedure() {
    switch (GameState) {
        case KeySetup: RunKeyConfig(); break;
        case Title:
            UpdateSegmentVisibility();
            DrawTitleScreen();
            RunTitleMenu();
            break;
        case SortieWait: RunSortieWait(); break;
        case Play: RunPlayFrame(); break;
        case ItemList:
            RunItemList();
            DrawPlayScreen();
            break;
        case ItemAction:
            RunItemAction();
            DrawPlayScreen();
            break;
        case ItemTarget:
            RunItemTarget();
            DrawPlayScreen();
            break;
        case Pause:
            RunPauseMenu();
            DrawPlayScreen();
            break;
        case GameStateId::Home:
            PlayBgm(BgmMenu);
            UpdateHomeScreen();
            break;
        default: break;
    }
}

void Form1::RunSortieWait() {
    PicZ.Fill(0);
    const vemi::Pad& pad = Player.Pad;
    bool idle = pad.X == 0 && pad.Y == 0 && pad.PrevX == 0 && pad.PrevY == 0;
    for (int k = 0; k < 5; ++k)
        idle = idle && pad.Buttons[static_cast<size_t>(k)] == 0 && pad.PrevButtons[static_cast<size_t>(k)] == 0;
    if (idle) {
        PlayTime = 0;
        GameState = Play;
        PlayBgm(BgmStage);
    }
}

void Form1::RunPlayFrame() {
    // Only the game's own code writes the sight segments during the frame,
    // so the floor code may keep its bounds on the list; as it was after.
    struct SegmentBounds {
        Form1& game;
        bool was;
        ~SegmentBounds() { game.SetSegmentBounds(was); }
    } bounds{*this, SegmentBoundsOn};
    SetSegmentBounds(true);
    // The free-slot searches start from the lowest slot a write may have
    // freed since they last looked.
    const SlotWatchOpen slotWatch(*this);
    PlayBgm(Player.Hp > 0 ? BgmStage : BgmDead);
    UpdatePlayer();
    UpdateMonsters();
    UpdatePlayerShots();
    UpdateHostileShots();
    // A pause opened earlier in the frame is undone when the player died.
    if (Player.Hp == 0) GameState = Play;
    UpdatePopups();
    UpdateFloorItems();
    UpdateSegmentVisibility();
    if (!(Mod(FrameCounter, 5) != 0 && (Turbo != 0 || FastForward != 0))) DrawPlayScreen();
}

void Form1::ProcessWindowEvents() {
    std::vector<int> keys;
    bool close = false;
    platform.input.PumpEvents(keys, close);
    for (int key : keys) Form_KeyDown(key);
    if (close) Form_Unload();
}

void Form1::Form_KeyDown(Long keyCode) {
    if (keyCode == 90) BuildWallSegments();
    if (keyCode == 27) Shutdown();
    if (keyCode == 9) FastForward = FastForward == 0 ? 1 : 0;
    if (keyCode == 32) SaveScreenshot();
    if (keyCode == 13 && GameState == KeySetup) {
        GameState = Title;
        UseJoystick = 0;
        JoyButtonMap.fill(-1);
        JoyButtonAssigned.fill(0);
        JoystickId = 0;
        WriteKeyFile();
    }
}

void Form1::Form_Unload() { Shutdown(); }

void Form1::Shutdown() {
    OnShutdown();
    throw ShutdownSignal{0};
}

std::string Form1::DateTimeForFileName() {
    std::string t = platform.system.DateTimeText();
    for (char& c : t) {
        if (c == '/' || c == ':' || c == ' ') c = '-';
    }
    return t;
}

void Form1::SaveScreenshot() { platform.files.WriteAll("sample" + DateTimeForFileName() + ".bmp", EncodeBmp24(PicZ)); }

}  // namespace vemi
