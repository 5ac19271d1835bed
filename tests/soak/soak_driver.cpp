/*
 * Runs many randomized headless game sessions and stops at the first broken rule. RunSoak builds
 * one temporary program folder, starts a watchdog thread, and then, for each run, draws a run seed
 * from a master SoakRandom. It uses that seed for a fresh HeadlessPlatform, a RandomPad and a
 * Form1, then loops RunTurn, checking CheckRecords and the display's messages after every turn.
 * CheckRecords returns the first violated invariant as text, or an empty string when all hold. The
 * atomics gSeed, gRun, gFrame and gPadReads are shared with the sanitizer death callback and the
 * watchdog, and readsThisTurn must be reset before each turn.
 */
#include "tests/soak/soak_driver.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "data/table_rules.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
// Set only when AddressSanitizer is detected, either through the GCC macro or through clang's
// __has_feature, so the death callback is registered only in sanitizer builds.
#define VEMI_SOAK_DEATH_CALLBACK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define VEMI_SOAK_DEATH_CALLBACK 1
#endif
#endif

namespace vemi::soak {

namespace fs = std::filesystem;

// A SplitMix64 step: the state advances by a fixed odd increment and the sum is then mixed, so one
// seed always yields the same sequence, which is what lets VEMI_SOAK_SEED replay a soak.
uint64_t SoakRandom::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// --- Random input ---

void RandomPad::SamplePad() {
    // reads counts every sample over the pad's life and feeds gPadReads and padReads.
    // readsThisTurn is zeroed by RunSoak before each turn, so exceeding readLimit means a single
    // turn polled the pad too often, and the throw ends that turn as a breach.
    ++reads;
    if (++readsThisTurn > readLimit) throw PadReadLimit{};
    // Spells: busy ones mash the keys, calm ones let go of everything (the
    // sortie waits for an idle pad, menus for releases).
    if (random_.Chance(busy_ ? 0.01 : 0.03)) busy_ = !busy_;
    // Press and release chances per key: arrows, Z, X, C, S, D.
    static constexpr double kPress[9] = {0.06, 0.04, 0.06, 0.04, 0.10, 0.08, 0.005, 0.03, 0.03};
    static constexpr double kRelease[9] = {0.10, 0.20, 0.10, 0.20, 0.30, 0.20, 0.50, 0.15, 0.15};
    // In a calm spell, press chances drop to a tenth and every release chance becomes 0.5; for
    // example, Z (index 4) presses at 0.10 when busy and at 0.01 when calm.
    for (int k = 0; k < 9; ++k) {
        const double press = busy_ ? kPress[k] : kPress[k] * 0.1;
        const double release = busy_ ? kRelease[k] : 0.5;
        // Each key is a two-state chain: a held key stays down unless the release roll hits, and a
        // free key goes down only on the press roll. A busy Z, releasing at 0.30, stays held for
        // about 3.3 samples on average.
        held_[k] = held_[k] ? !random_.Chance(release) : random_.Chance(press);
    }
}

// Looks the virtual key up in kKeys by a linear scan; any key outside the nine simulated ones
// reports not held.
bool RandomPad::KeyHeld(int virtualKey) {
    for (int k = 0; k < 9; ++k) {
        if (kKeys[k] == virtualKey) return held_[k];
    }
    return false;
}

// Appends to keyDowns without clearing it, and closeRequested is always false, so a window close
// never comes from here.
void RandomPad::PumpEvents(std::vector<int>& keyDowns, bool& closeRequested) {
    closeRequested = false;
    if (random_.Chance(0.01)) keyDowns.push_back(13);    // Enter: the key configuration's way out
    if (random_.Chance(0.02)) keyDowns.push_back(90);    // Z: rebuild the sight lines
    if (random_.Chance(0.003)) keyDowns.push_back(9);    // Tab: fast-forward on / off
    if (random_.Chance(0.0002)) keyDowns.push_back(32);  // Space: screenshot
}

// --- Records ---

namespace {

// Inclusive on both ends; a NaN fails both comparisons and so is reported as outside any range.
bool In(double v, double lo, double hi) { return v >= lo && v <= hi; }

// Seventeen significant digits round-trip a double, so a breach message shows the exact stored
// value.
std::string Num(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

bool InPlay(Long state) {
    return state == SortieWait || state == Play || state == ItemList || state == ItemAction || state == ItemTarget ||
           state == Pause;
}

}  // namespace

// Only the first failure is kept: later checks still run, but fail ignores them once why is set.
// An empty result means every rule held.
std::string CheckRecords(const Form1& g) {
    std::string why;
    auto fail = [&](const std::string& what) {
        if (why.empty()) why = what;
    };
    auto range = [&](const std::string& name, double v, double lo, double hi) {
        if (!In(v, lo, hi)) fail(name + " " + Num(v) + " outside " + Num(lo) + ".." + Num(hi));
    };

    const Long s = g.GameState;
    if (s != KeySetup && s != Title && !InPlay(s) && s != GameStateId::Home) fail("GameState " + Num(s));
    // With an empty RandomTable the upper bound becomes -1, so any index fails.
    range("RandomIndex", g.RandomIndex, 0, static_cast<double>(g.RandomTable.size()) - 1);
    range("ActiveLayer", g.ActiveLayer, 0, 4);
    range("FloorNo", g.FloorNo, 0, 1e6);
    // The monster pool's fixed 200 matches the 0..199 bounds on MonsterFirst and MonsterLast
    // below.
    if (g.Monsters.size() != 200 || g.PlayerShots.size() != kShotPoolSize || g.HostileShots.size() != kShotPoolSize ||
        g.FloorItems.size() != kFloorItemPoolSize || g.Segments.size() != kSegmentListSize) {
        fail("a pool changed size");
    }
    range("MonsterFirst", g.MonsterFirst, 0, 199);
    range("MonsterLast", g.MonsterLast, 0, 199);
    range("PlayerShotFirst", g.PlayerShotFirst, 0, kShotPoolSize - 1);
    range("PlayerShotLast", g.PlayerShotLast, 0, kShotPoolSize - 1);
    range("HostileShotFirst", g.HostileShotFirst, 0, kShotPoolSize - 1);
    range("HostileShotLast", g.HostileShotLast, 0, kShotPoolSize - 1);
    range("FloorItemFirst", g.FloorItemFirst, 0, kFloorItemPoolSize - 1);
    range("FloorItemLast", g.FloorItemLast, 0, kFloorItemPoolSize - 1);
    range("SegmentFirst", g.SegmentFirst, 0, kSegmentListSize - 1);
    range("SegmentLast", g.SegmentLast, 0, kSegmentListSize - 1);
    range("PopupFirst", g.PopupFirst, 0, kPopupPoolSize - 1);
    range("PopupLast", g.PopupLast, 0, kPopupPoolSize - 1);

    // The home screen's lists.
    const HomeState& h = g.Home;
    range("storage count", h.StorageCount, 0, 999);
    range("core count", h.CoreCount, 0, 999);
    // The 1000 cap keeps the walk bounded even when the count has already failed its own range
    // check.
    for (Long i = 0; i < h.StorageCount && i < 1000; ++i) {
        const Long code = h.StorageCodes[static_cast<size_t>(i)];
        if (!table_rules::IsItemCode(code)) fail("storage entry " + Num(i) + " code " + Num(code));
    }
    for (Long i = 0; i < h.CoreCount && i < 1000; ++i) {
        // Core codes are 600 plus a species number: species 1 is code 601, and the highest allowed
        // is 600 + kLastPlayableSpecies.
        range("core entry " + Num(i) + " code", h.CoreCodes[static_cast<size_t>(i)], 601,
              600 + table_rules::kLastPlayableSpecies);
    }
    for (size_t b = 0; b < g.Bonus.Points.size(); ++b) range("bonus row " + Num(b), g.Bonus.Points[b], 0, 99);

    // Creatures: the player always, live monsters; positions only in play.
    const bool inPlay = InPlay(s);
    // An out-of-range layer, which has already been reported, falls back to 0 so the MapWidth and
    // MapHeight indexes stay within 0..4.
    const Long layer = g.ActiveLayer >= 0 && g.ActiveLayer <= 4 ? g.ActiveLayer : 0;
    // The map extent in pixels is 16 per tile plus a 16 margin; for example, a 40-tile width gives
    // right = 656.
    const double right = g.MapWidth[static_cast<size_t>(layer)] * 16.0 + 16;
    const double bottom = g.MapHeight[static_cast<size_t>(layer)] * 16.0 + 16;
    auto creature = [&](const Creature& c, const std::string& who) {
        // If HpMax is negative, the range is empty and any Hp fails; the same holds for Sp and
        // SpMax.
        range(who + " Hp", c.Hp, 0, c.HpMax);
        range(who + " Sp", c.Sp, 0, c.SpMax);
        for (size_t k = 0; k < 8; ++k) {
            range(who + " ailment " + Num(k) + " level", c.Status.Level[k], -9, 9);
            range(who + " ailment " + Num(k) + " timer", c.Status.Timer[k], 0, 4999);
        }
        if (!std::isfinite(c.X) || !std::isfinite(c.Y) || !std::isfinite(c.VX) || !std::isfinite(c.VY)) {
            fail(who + " position or velocity not finite");
        }
        // Positions are checked only in play states. A creature's whole box, including Width and
        // Height, must fit, while floor items below are checked by their point alone.
        if (inPlay && !(c.X >= 0 && c.Y >= 0 && c.X + c.Width <= right && c.Y + c.Height <= bottom)) {
            fail(who + " outside the map at " + Num(c.X) + "," + Num(c.Y));
        }
    };
    const Creature& p = g.Player;
    creature(p, "player");
    range("player species", p.SpeciesId, 0, table_rules::kLastPlayableSpecies);
    range("player item capacity", p.ItemCapacity, 0, 100);
    range("player item count", p.ItemCount, 0, p.ItemCapacity);
    // The 100 cap bounds the walk when ItemCount itself is out of range.
    for (Long i = 0; i < p.ItemCount && i < 100; ++i) {
        const Long code = p.Items[static_cast<size_t>(i)];
        if (!table_rules::IsItemCode(code)) fail("inventory slot " + Num(i) + " code " + Num(code));
    }
    // Worn slots and the cursor accept -1 as well as the inventory indices 0..99.
    for (size_t e = 0; e < 3; ++e) range("player worn slot " + Num(e), p.EquippedSlot[e], -1, 99);
    range("player item cursor", p.ItemCursor, -1, 99);
    range("pad X", p.Pad.X, -1, 1);
    range("pad Y", p.Pad.Y, -1, 1);
    for (Long b : p.Pad.Buttons) range("pad button", b, 0, 1);
    for (size_t i = 0; i < g.Monsters.size(); ++i) {
        const Creature& m = g.Monsters[i];
        // Slots whose Alive is not above 0 are skipped entirely, so stale fields in them are never
        // checked.
        if (m.Alive <= 0) continue;
        creature(m, "monster " + Num(static_cast<double>(i)));
        range("monster " + Num(static_cast<double>(i)) + " species", m.SpeciesId, 0, table_rules::kLastPlayableSpecies);
    }

    // Floor items, shots and popups in use.
    for (size_t i = 0; i < g.FloorItems.size(); ++i) {
        const FloorItem& f = g.FloorItems[i];
        if (f.State == ItemFree) continue;
        const std::string who = "floor item " + Num(static_cast<double>(i));
        range(who + " state", f.State, ItemResting, ItemFlying);
        // NextFloorSwitch is exempt from the item code table check.
        if (f.Code != ItemCode::NextFloorSwitch && !table_rules::IsItemCode(f.Code)) fail(who + " code " + Num(f.Code));
        if (!std::isfinite(f.X) || !std::isfinite(f.Y)) fail(who + " position not finite");
        if (inPlay && !(f.X >= 0 && f.Y >= 0 && f.X <= right && f.Y <= bottom)) {
            fail(who + " outside the map at " + Num(f.X) + "," + Num(f.Y));
        }
    }
    auto shots = [&](const std::vector<Shot>& pool, const std::string& side) {
        for (size_t i = 0; i < pool.size(); ++i) {
            const Shot& sh = pool[i];
            if (sh.State == ShotFree) continue;
            // The check relies on the shot states in use lying in numeric order from ShotActive to
            // ShotNew.
            range(side + " shot " + Num(static_cast<double>(i)) + " state", sh.State, ShotActive, ShotNew);
            if (!std::isfinite(sh.X) || !std::isfinite(sh.Y)) {
                fail(side + " shot " + Num(static_cast<double>(i)) + " position not finite");
            }
        }
    };
    shots(g.PlayerShots, "player");
    shots(g.HostileShots, "hostile");
    // Every popup is checked here, including free ones, unlike the other pools.
    for (const Popup& pop : g.Popups) range("popup mode", pop.Mode, PopupFree, PopupFullWidth);

    // Every slot in use lies inside its pool's walk range.
    auto walked = [&](const std::string& what, size_t i, Long first, Long last) {
        const Long at = static_cast<Long>(i);
        if (at < first || at > last) {
            fail(what + " in use outside the walk " + Num(first) + ".." + Num(last));
        }
    };
    auto slot = [](const std::string& pool, size_t i, const std::string& detail) {
        return pool + " slot " + Num(static_cast<double>(i)) + " (" + detail + ")";
    };
    for (size_t i = 0; i < g.Monsters.size(); ++i) {
        const Creature& m = g.Monsters[i];
        if (m.Alive > 0) walked(slot("monster", i, "species " + Num(m.SpeciesId)), i, g.MonsterFirst, g.MonsterLast);
    }
    // The shot pools are left out. Their spawner does not refresh a range,
    // and some makers rightly leave it so (the jet fuel's clouds used from
    // the item list, the blade dance, the hostile pool's ring-orb bolts):
    // a new shot waits outside the walk until its next rescan, which finds
    // the exact first and last slot in use.
    for (size_t i = 0; i < g.FloorItems.size(); ++i) {
        const FloorItem& f = g.FloorItems[i];
        if (f.State != ItemFree)
            walked(slot("floor item", i, "code " + Num(f.Code)), i, g.FloorItemFirst, g.FloorItemLast);
    }
    for (size_t i = 0; i < g.Popups.size(); ++i) {
        const Popup& pop = g.Popups[i];
        if (pop.Mode != PopupFree) walked(slot("popup", i, pop.Text), i, g.PopupFirst, g.PopupLast);
    }
    return why;
}

// --- The soak ---

namespace {

// Where the soak stands, for the sanitizers' death report and the watchdog.
std::atomic<uint64_t> gSeed{0};
// These atomics are written by the soak thread and read by the watchdog and by ReportPosition,
// which may run from the sanitizer's death path.
std::atomic<long> gRun{0};
std::atomic<long> gFrame{0};
std::atomic<long> gPadReads{0};

// Prints the master seed rather than a run seed, because runs and frames are re-derived from it on
// replay.
void ReportPosition() {
    std::fprintf(stderr, "soak: stopped at seed %llu, run %ld, frame %ld (VEMI_SOAK_SEED=%llu replays it)\n",
                 static_cast<unsigned long long>(gSeed.load()), gRun.load(), gFrame.load(),
                 static_cast<unsigned long long>(gSeed.load()));
}

// A folder holding the built table files and sounds, kept for every run so
// each start loads the profile the previous runs saved.
std::string MakeProgramFolder() {
    // mkdtemp needs a writable buffer whose name ends in XXXXXX, so the template is copied into a
    // NUL-terminated vector. A null return yields "", which RunSoak reports once its loop ends.
    std::string tmpl = (fs::temp_directory_path() / "vemi-soak-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    const char* made = mkdtemp(buf.data());
    if (!made) return "";
    const fs::path dir(made);
    const fs::path program(VEMI_PROGRAM_DIR);
    // The non-error_code overloads of copy_file and copy throw filesystem_error on failure.
    fs::copy_file(program / "itable.dat", dir / "itable.dat");
    fs::copy_file(program / "etable.dat", dir / "etable.dat");
    fs::copy(program / "sound", dir / "sound", fs::copy_options::recursive);
    return dir.string();
}

// The floor a fixture run starts on: mostly shallow, sometimes deep.
Long PickFloor(SoakRandom& r) {
    // Bands below 5 pick a floor from 1..10, bands 5 to 7 from 11..60, and higher bands from
    // 61..300.
    const long band = r.Range(0, 9);
    if (band < 5) return static_cast<Long>(r.Range(1, 10));
    if (band < 8) return static_cast<Long>(r.Range(11, 60));
    return static_cast<Long>(r.Range(61, 300));
}

}  // namespace

SoakResult RunSoak(const SoakOptions& options) {
    SoakResult result;
    gSeed = options.seed;
#if defined(VEMI_SOAK_DEATH_CALLBACK)
    // ASan calls this callback before it exits on an error, so the stopping position reaches
    // stderr.
    __sanitizer_set_death_callback(ReportPosition);
#endif
    std::atomic<bool> done{false};
    // Polls every 200 ms and aborts when gPadReads has not changed for hangSeconds. Since
    // gPadReads is stored only after a turn returns, a turn that never returns counts as a hang,
    // as do consecutive turns that read no pad at all for that long.
    std::thread watchdog([&] {
        long last = -1;
        auto since = std::chrono::steady_clock::now();
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const long now = gPadReads.load();
            if (now != last) {
                last = now;
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(options.hangSeconds)) {
                std::fprintf(stderr, "soak: no pad read for %d s: a hang\n", options.hangSeconds);
                ReportPosition();
                std::abort();
            }
        }
    });

    const std::string folder = MakeProgramFolder();
    SoakRandom soak(options.seed);
    const auto started = std::chrono::steady_clock::now();
    // The soak ends at the frame total or at the first breach; dead ends, stuck screens and quits
    // only end a run.
    while (result.frames < options.frames && result.breach.empty()) {
        const long run = result.runs++;
        gRun = run;
        // Every run's seed comes from the master stream, so runs differ from each other yet replay
        // from the one soak seed.
        const uint64_t runSeed = soak.Next();
        SoakRandom r(runSeed);
        // A fresh platform each run, but the same folder, so a profile saved by one run is loaded
        // by the next.
        HeadlessPlatform hp(folder);
        RandomPad pad(r.Next());
        // The order of the draws from r (pad seed, system seed, display answer, budget, fixture
        // choice, species, floor) fixes the replay, and reordering them changes every run.
        Platform platform{hp.clock, pad, hp.display, hp.audio, *hp.files, hp.system, hp.text};
        hp.system.seed = r.Next();
        hp.display.answer = r.Chance(0.5);
        auto game = std::make_unique<Form1>(platform);
        Form1& g = *game;
        // Each run gets between 500 and maxRunFrames turns, as SoakRandom::Range defines the
        // bounds.
        const long budget = r.Range(500, options.maxRunFrames);
        long runFrames = 0;
        long deadFrames = 0;
        long sameStateFrames = 0;
        // -999 matches no state, so the first turn starts the same-state count at 0.
        Long lastState = -999;
        auto where = [&] {
            return "seed " + std::to_string(options.seed) + ", run " + std::to_string(run) + ", frame " +
                   std::to_string(result.frames) + " (frame " + std::to_string(runFrames) + " of the run, state " +
                   std::to_string(g.GameState) + ", floor " + std::to_string(g.FloorNo) + "): ";
        };
        try {
            g.Form_Load();
            // About 60% of runs skip the title and menus and start a fixture run directly on a
            // random species and floor.
            if (r.Chance(0.6)) {
                // The playable species: 0 is the test species no core makes.
                const Long species = static_cast<Long>(r.Range(1, table_rules::kLastPlayableSpecies));
                g.StartFixtureRun(species, PickFloor(r));
                ++result.fixtureRuns;
            }
            while (runFrames < budget && result.frames < options.frames) {
                // The reset must come before beforeTurn and RunTurn, or pad reads from the
                // previous turn would count toward readLimit.
                pad.readsThisTurn = 0;
                if (options.beforeTurn) options.beforeTurn(g, run, runFrames);
                // Both flags are taken before the turn so that deaths and returns home are counted
                // once, on the turn where the change happens.
                const bool wasAlive = InPlay(g.GameState) && g.Player.Hp > 0;
                const bool wasInPlay = InPlay(g.GameState);
                g.RunTurn();
                if (wasAlive && g.Player.Hp <= 0) ++result.deaths;
                if (wasInPlay && g.GameState == GameStateId::Home) ++result.homecomings;
                ++runFrames;
                gFrame = ++result.frames;
                // Publishing the read count only after a full turn is what lets the watchdog spot
                // a turn that never returns.
                gPadReads = pad.reads;
                const std::string broken = CheckRecords(g);
                if (!broken.empty()) {
                    result.breach = where() + broken;
                    break;
                }
                // Any message the game shows on the headless display counts as a breach, and only
                // the first one is quoted.
                if (!hp.display.messages.empty()) {
                    result.breach = where() + "the game said: " + hp.display.messages.front();
                    break;
                }
                ++result.framesPerState[g.GameState];
                if (InPlay(g.GameState)) {
                    result.floorsPlayed.insert(g.FloorNo);
                    result.speciesPlayed.insert(g.Player.SpeciesId);
                    if (g.FloorNo > result.deepestFloor) result.deepestFloor = g.FloorNo;
                }
                if (options.progressEvery > 0 && result.frames % options.progressEvery == 0) {
                    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                    std::fprintf(stderr, "soak: seed %llu: %ld frames, %ld runs, %zu floors, deepest %d, %.0f s\n",
                                 static_cast<unsigned long long>(options.seed), result.frames, result.runs,
                                 result.floorsPlayed.size(), static_cast<int>(result.deepestFloor), s);
                }
                // A dead player, or a screen the input cannot leave, ends
                // the run: the next one starts from the program's start.
                deadFrames = g.GameState == Play && g.Player.Hp <= 0 ? deadFrames + 1 : 0;
                // More than 300 consecutive frames in Play with Hp at or below 0 ends the run as a
                // dead end.
                if (deadFrames > 300) {
                    ++result.deadEnds;
                    break;
                }
                sameStateFrames = g.GameState == lastState ? sameStateFrames + 1 : 0;
                lastState = g.GameState;
                // More than 1000 consecutive frames in one state other than Play ends the run as
                // stuck; Play is left out of this check.
                if (sameStateFrames > 1000 && g.GameState != Play) {
                    ++result.stuckEnds;
                    break;
                }
            }
        } catch (const ShutdownSignal&) {
            // A shutdown ends only this run, and the loop starts a new one from the program's
            // start.
            ++result.quits;  // the title's quit: start again
        } catch (const PadReadLimit&) {
            result.breach = where() + "one frame read the pad " + std::to_string(pad.readLimit) +
                            " times without returning";
        } catch (const StartupError& e) {
            result.breach = where() + "start-up failed: " + e.message;
        }
        // Added after the try block, so reads from runs that ended by an exception are counted
        // too.
        result.padReads += pad.reads;
    }
    // Set before join, because the watchdog loops until it sees done.
    done = true;
    watchdog.join();
#if defined(VEMI_SOAK_DEATH_CALLBACK)
    __sanitizer_set_death_callback(nullptr);
#endif
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of RunSoak.
    if (!folder.empty()) fs::remove_all(folder, ec);
    // A missing folder is reported only when no other breach was found, even though the runs still
    // went ahead with the empty path.
    if (folder.empty() && result.breach.empty()) result.breach = "cannot make a program folder";
    return result;
}

}  // namespace vemi::soak
