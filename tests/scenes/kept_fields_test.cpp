// A record whose fields are bound to what its part keeps saves and loads each of them, in the order of its table.

#include <gmock/gmock.h>

#include "scenes/records/kept_fields.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

/// A part inside the lamp, with a record of its own.
struct Bulb {
  // Left out of the bulb's own table, so it is neither saved nor loaded. The lamp's table reads it
  // as the guard of the spare bulb.
  bool Enabled = true;
  int Hours = 0;
  class Record {
   public:
    DECLARE_KEPT_RECORD(Record, Bulb);
    int Hours = 0;
  };
};

struct Lamp;

/// A part whose record needs its owner too.
struct Socket {
  int Fitted = 0;
  class Record {
   public:
    // Declared without a kept type: the table gives only the bytes, and Save and Load are written
    // by hand.
    DECLARE_RECORD(Record);
    void Save(const Socket& socket, const Lamp& lamp);
    void Load(Socket& socket, Lamp& lamp) const;
    int Fitted = 0;
  };
};

// Holds one field for each way of binding that the table below uses: converted, as a byte, nested,
// guarded, reached by a function, saved only, and not bound at all.
struct Lamp {
  enum class Mode { Off, On };
  int Brightness = 0;
  Color Tint;
  Mode State = Mode::Off;
  Bulb Main;
  Bulb Spare;
  // The struct has no name and Turns lies one level down, where a single member pointer of Lamp
  // cannot reach. The table uses a function that returns a reference instead.
  struct {
    int Turns = 0;
  } Knob;
  bool Lit = false;
  Socket Holder;
  int Wattage = 0;
  // Belongs to the test and is not part of the record. The hooks use it without a null check, so
  // it must be set before a lamp is saved or loaded.
  List<std::string>* Calls = nullptr;
  void Light() { Calls->Add("light " + std::to_string(Brightness)); }

  class Record {
   public:
    DECLARE_KEPT_RECORD(Record, Lamp);
    // Runs as a step of the save. Returning false ends the save there: fields before it in the
    // table are already stored, those after it keep their old values.
    bool Saving(const Lamp& lamp);
    void Loaded(Lamp& lamp) const { lamp.Calls->Add("loaded " + std::to_string(lamp.Brightness)); }

    int Brightness = 0;
    Color32 TintBytes;
    Mode State = Mode::Off;
    Bulb::Record Main;
    Bulb::Record Spare;
    int Turns = 0;
    bool Lit = false;
    // Has no counterpart in the lamp; it is only written and read as bytes.
    int Late = 0;
    Socket::Record Holder;
    int Wattage = 0;
  };
};

/// Half the brightness is stored.
struct Halved {
  // Whole-number division, so only even values come back unchanged: 8 is stored as 4 and loaded as
  // 8, but 9 would also be stored as 4 and come back as 8.
  static int ToRecord(int kept) { return kept / 2; }
  static int FromRecord(int stored) { return stored * 2; }
};

// Both ways rest on the implicit conversions between Color and Color32; the functions only fix the
// direction.
struct Bytes {
  static Color32 ToRecord(const Color& kept) { return kept; }
  static Color FromRecord(const Color32& stored) { return stored; }
};

// Inside the table, _ stands for the record type.
KEPT_RECORD_FIELDS(Bulb::Record, Bulb, records::Kept(&_::Hours, &Bulb::Hours));

// The order of entries is the order of the bytes and also of the copying and the hooks. Brightness
// stands before Holder because the socket's record reckons with the lamp's brightness when
// loading. Saving stands between Turns and Lit, so a refused save has stored the turns but not the
// light. Wattage is listed without a binding: it takes bytes, but the lamp's value is not copied.
KEPT_RECORD_FIELDS(Lamp::Record, Lamp, records::Kept<Halved>(&_::Brightness, &Lamp::Brightness),
                   records::Kept<Bytes>(&_::TintBytes, &Lamp::Tint),
                   records::Kept(records::AsByte(&_::State), &Lamp::State), records::Kept(&_::Main, &Lamp::Main),
                   records::KeptWhile(&_::Spare, &Lamp::Spare, &Bulb::Enabled),
                   records::Kept(&_::Turns, [](auto& lamp) -> auto& { return lamp.Knob.Turns; }),
                   records::OnSave(&_::Saving), records::OnLoad(&_::Loaded), records::SavedFrom(&_::Lit, &Lamp::Lit),
                   records::OnLoad(&Lamp::Light), records::Since(2, &_::Late), records::Kept(&_::Holder, &Lamp::Holder),
                   &_::Wattage);

/// A blind whose height is set through a method; while it is held, its height is not its record's.
struct Blind {
  bool Held = false;
  // Counts calls of the setter, so a test can tell a load through the method from a direct write
  // to the field.
  int Sets = 0;
  float Height() const { return height_; }
  void SetHeight(float height) {
    height_ = height;
    ++Sets;
  }

  class Record {
   public:
    DECLARE_KEPT_RECORD(Record, Blind);
    // Used by the table as the guard for saving only; a held blind can still be loaded.
    bool IsFree(const Blind& blind) const { return !blind.Held; }
    float Height = 0;
    // The guard for loading. It is not an entry of the table itself, so it takes no bytes.
    bool Loads = true;
  };

 private:
  float height_ = 0;
};

// The entry is bound to the whole blind, as the height is private. Into takes the place of a
// FromRecord that returns a value: it gets the blind and the stored height and calls the setter.
struct ThroughItsSetter {
  static float ToRecord(const Blind& blind) { return blind.Height(); }
  static void Into(Blind& blind, float height) { blind.SetHeight(height); }
};

// The first guard is asked on saving, the second on loading. Neither has a say in the bytes:
// Height is written and read whatever they answer.
KEPT_RECORD_FIELDS(Blind::Record, Blind,
                   records::KeptIf(
                       &_::IsFree, [](const _& record, const Blind&) { return record.Loads; },
                       records::Kept<ThroughItsSetter>(&_::Height, records::Itself)));

struct Cupboard;

/// A shelf whose record needs the cupboard that it stands in.
struct Shelf {
  int Books = 0;
  int Slot = 0;
  bool Fixed = true;
  class Record {
   public:
    // Names the container as a third type, so the table's functions and hooks receive the cupboard
    // along with the shelf.
    DECLARE_KEPT_RECORD_IN(Record, Shelf, Cupboard);
    int Books = 0;
    int Slot = 0;
    int Depth = 0;
    std::string Label;
  };
};

struct Cupboard {
  /// The slot that the bake puts a shelf in; play keeps the shelf's own.
  int FreeSlot = 0;
  // Switches the source of a shelf's slot on saving, through SlotIn.
  bool Baking = false;
  int Depth = 0;
  // Has the same name as the label in the shelf's record but is not bound to it, so saving must
  // not carry it over.
  std::string Label;
  Shelf Top;
  List<std::string>* Calls = nullptr;
  class Record {
   public:
    DECLARE_KEPT_RECORD(Record, Cupboard);
    Shelf::Record Top;
  };
};

// Gives the value to save and changes nothing. With a free slot of 4 and a shelf in slot 2, it
// gives 4 while baking and 2 otherwise.
int SlotIn(const Shelf& shelf, const Cupboard& cupboard) { return cupboard.Baking ? cupboard.FreeSlot : shelf.Slot; }

// Slot has two ends: SlotIn supplies it on saving, and loading puts it into the shelf's own field.
// The null second guard leaves loading unguarded, and Depth is saved only in any case. Label
// appears twice, once for its bytes and once to keep it out of clones; the second entry adds no
// bytes.
KEPT_RECORD_FIELDS_IN(
    Shelf::Record, Shelf, Cupboard, records::Kept(&_::Books, &Shelf::Books),
    records::Kept(&_::Slot, &SlotIn, &Shelf::Slot),
    records::KeptIf([](const _&, const Shelf& shelf, const Cupboard&) { return shelf.Fixed; }, nullptr,
                    records::SavedFrom(&_::Depth,
                                       [](const Shelf&, const Cupboard& cupboard) { return cupboard.Depth; })),
    &_::Label, records::OnSave([](const _& record, const Shelf&, const Cupboard& cupboard) {
      cupboard.Calls->Add("saved slot " + std::to_string(record.Slot));
    }),
    records::OnLoad([](Shelf& shelf, Cupboard& cupboard) {
      cupboard.Calls->Add("shelf " + std::to_string(shelf.Slot));
    }),
    records::NotCloned(&_::Label));

// Binding the sub-record here is enough to hand it the cupboard as its container.
KEPT_RECORD_FIELDS(Cupboard::Record, Cupboard, records::Kept(&_::Top, &Cupboard::Top));

RECORD_FIELDS(Socket::Record, &_::Fitted);
// Mixes in the lamp's brightness so that a missing owner would show: 1 fitted and a brightness of
// 8 are stored as 9. Loading takes 9 - 8 = 1, which works only if the lamp already has its
// brightness back.
void Socket::Record::Save(const Socket& socket, const Lamp& lamp) { Fitted = socket.Fitted + lamp.Brightness; }
void Socket::Record::Load(Socket& socket, Lamp& lamp) const { socket.Fitted = Fitted - lamp.Brightness; }

// Logs first, so a refused save is heard too. A brightness of 0 is accepted; only a negative one
// ends the save.
bool Lamp::Record::Saving(const Lamp& lamp) {
  lamp.Calls->Add("saving");
  return lamp.Brightness >= 0;
}

namespace {

// The lamp keeps a pointer to the list, so the list must outlive it. The values differ from the
// defaults, so a field that was not copied shows.
Lamp Lit(List<std::string>& calls) {
  Lamp lamp;
  lamp.Brightness = 8;
  lamp.Tint = Color32(10, 20, 30, 40);
  lamp.State = Lamp::Mode::On;
  lamp.Main.Hours = 5;
  lamp.Spare.Hours = 6;
  lamp.Knob.Turns = 3;
  lamp.Lit = true;
  lamp.Holder.Fitted = 1;
  lamp.Wattage = 60;
  lamp.Calls = &calls;
  return lamp;
}

TEST(KeptFields, EveryBoundFieldIsCopiedIntoTheRecordAndBackInItsOwnForm) {
  List<std::string> calls;
  const Lamp lamp = Lit(calls);
  Lamp::Record record;
  record.Save(lamp);
  EXPECT_EQ(record.Brightness, 4);
  EXPECT_EQ(record.TintBytes, Color32(10, 20, 30, 40));
  EXPECT_EQ(record.State, Lamp::Mode::On);
  EXPECT_EQ(record.Main.Hours, 5);
  EXPECT_EQ(record.Spare.Hours, 6);
  EXPECT_EQ(record.Turns, 3);
  EXPECT_TRUE(record.Lit);
  EXPECT_EQ(record.Holder.Fitted, 9) << "a sub-record that needs its owner gets it";
  EXPECT_EQ(record.Wattage, 0) << "a field of bytes only is the hooks' to store";

  Lamp loaded;
  loaded.Calls = &calls;
  // Drops the entry that the save hook made, so that the list checked at the end holds only what
  // loading added.
  calls.clear();
  record.Load(loaded);
  EXPECT_EQ(loaded.Brightness, 8);
  EXPECT_EQ(Color32(loaded.Tint), Color32(10, 20, 30, 40));
  EXPECT_EQ(loaded.State, Lamp::Mode::On);
  EXPECT_EQ(loaded.Main.Hours, 5);
  EXPECT_EQ(loaded.Spare.Hours, 6);
  EXPECT_EQ(loaded.Knob.Turns, 3);
  EXPECT_FALSE(loaded.Lit) << "a field saved only is the load hooks' to apply";
  EXPECT_EQ(loaded.Holder.Fitted, 1);
  // The hooks run where they stand, after the fields before them are in.
  EXPECT_THAT(calls, testing::ElementsAre("loaded 8", "light 8"));
}

TEST(KeptFields, APartThatIsOffAndASaveThatAHookEndsLeaveTheRecordAsItWas) {
  List<std::string> calls;
  Lamp lamp = Lit(calls);
  lamp.Spare.Enabled = false;
  Lamp::Record record;
  // A mark that the lamp does not hold: its spare bulb has 6 hours. If the guard failed, the save
  // would replace the 9.
  record.Spare.Hours = 9;
  record.Save(lamp);
  EXPECT_EQ(record.Spare.Hours, 9);
  // The same check the other way: with the spare bulb off, the record's 9 must not replace this 1.
  lamp.Spare.Hours = 1;
  record.Load(lamp);
  EXPECT_EQ(lamp.Spare.Hours, 1);

  // The save hook stands after the turns and before what the lamp keeps lit.
  lamp.Brightness = -2;
  // Both values change, but they lie on either side of the hook. The 7 is stored before the
  // negative brightness ends the save, while the record keeps Lit as true from the first save.
  lamp.Knob.Turns = 7;
  lamp.Lit = false;
  record.Save(lamp);
  EXPECT_EQ(record.Turns, 7);
  EXPECT_TRUE(record.Lit);
}

TEST(KeptFields, AGuardedFieldIsCopiedOnlyWhileItsGuardOfThatWayAllowsAndIsWrittenAlways) {
  Blind blind;
  blind.SetHeight(3);
  Blind::Record record;
  record.Save(blind);
  EXPECT_EQ(record.Height, 3);
  blind.Held = true;
  blind.SetHeight(5);
  record.Save(blind);
  EXPECT_EQ(record.Height, 3) << "a held blind's height is not saved";

  // Cleared because the setter has already been called twice above; the load must add exactly one
  // call.
  blind.Sets = 0;
  record.Load(blind);
  EXPECT_EQ(blind.Height(), 3) << "the load's guard is its own";
  EXPECT_EQ(blind.Sets, 1) << "set through its method";
  // From here the load's guard refuses, so the 7 stays in the record and the blind keeps 3.
  record.Loads = false;
  record.Height = 7;
  record.Load(blind);
  EXPECT_EQ(blind.Height(), 3);

  // Both guards refuse at this point, as the blind is held and Loads is false. The 7 still has to
  // come through the bytes, or later fields would be read from the wrong place.
  const std::string bytes = EncodeSaveData(21, [&](SaveDataWriter& writer) { record.Write(writer); });
  SaveDataReader reader(bytes, "Home");
  EXPECT_EQ(Blind::Record::Read(reader).Height, 7);
}

Cupboard Stocked(List<std::string>& calls) {
  Cupboard cupboard;
  cupboard.FreeSlot = 4;
  cupboard.Depth = 30;
  cupboard.Label = "kitchen";
  cupboard.Top.Books = 7;
  cupboard.Top.Slot = 2;
  cupboard.Calls = &calls;
  return cupboard;
}

TEST(KeptFields, APartsRecordTakesWhatItKeepsFromThePartAndItsContainerAndLoadsEachIntoItsOwnPlace) {
  List<std::string> calls;
  Cupboard cupboard = Stocked(calls);
  Cupboard::Record record;
  // The cupboard will hold "kitchen" under the same field name, so this text shows whether saving
  // has touched the record's label.
  record.Top.Label = "shipped";
  record.Save(cupboard);
  EXPECT_EQ(record.Top.Books, 7);
  EXPECT_EQ(record.Top.Slot, 2) << "play keeps the shelf's own slot";
  EXPECT_EQ(record.Top.Depth, 30) << "saved from the container";
  EXPECT_EQ(record.Top.Label, "shipped") << "a field of bytes only is not saved";
  EXPECT_EQ(cupboard.Top.Slot, 2);

  cupboard.Baking = true;
  record.Save(cupboard);
  EXPECT_EQ(record.Top.Slot, 4) << "the bake's slot is the cupboard's";
  EXPECT_EQ(cupboard.Top.Slot, 2) << "saving leaves the shelf alone";
  // The depth changes together with the guard: were the guard ignored, the record would show 50
  // and not the earlier 30.
  cupboard.Top.Fixed = false;
  cupboard.Depth = 50;
  record.Save(cupboard);
  EXPECT_EQ(record.Top.Depth, 30) << "a guard that takes the part and its container holds the field back";
  EXPECT_THAT(calls, testing::ElementsAre("saved slot 2", "saved slot 4", "saved slot 4"));

  calls.clear();
  Cupboard loaded;
  // Set up as a trap: if loading went through SlotIn or wrote to its source, either the shelf
  // would not get 4 or this 9 would change.
  loaded.FreeSlot = 9;
  loaded.Baking = true;
  loaded.Calls = &calls;
  record.Load(loaded);
  EXPECT_EQ(loaded.Top.Books, 7);
  EXPECT_EQ(loaded.Top.Slot, 4) << "loaded into the shelf, not taken from the cupboard";
  EXPECT_EQ(loaded.FreeSlot, 9);
  EXPECT_EQ(loaded.Depth, 0) << "a field saved only is not loaded";
  EXPECT_THAT(calls, testing::ElementsAre("shelf 4"));

  const std::string by_table = EncodeSaveData(21, [&](SaveDataWriter& writer) { record.Write(writer); });
  // The cupboard's record adds nothing of its own, so the bytes are the shelf's four fields in the
  // order of the table. Depth is there although it is not loaded, and hooks, guards and the clone
  // rule take no space.
  const std::string by_hand = EncodeSaveData(21, [&](SaveDataWriter& writer) {
    writer.WriteInt(7);
    writer.WriteInt(4);
    writer.WriteInt(30);
    writer.WritePaletteString("shipped");
  });
  EXPECT_EQ(by_table, by_hand);
}

TEST(KeptFields, ABoundTableWritesAndReadsTheBytesOfItsFields) {
  List<std::string> calls;
  Lamp::Record record;
  record.Save(Lit(calls));
  record.Late = 11;
  const std::string by_table = EncodeSaveData(21, [&](SaveDataWriter& writer) { record.Write(writer); });
  // Spells out the layout: brightness halved to 4, the tint's colour, the state as one byte, the
  // two bulbs, the turns, the light, the late field, the socket's 1 + 8 = 9, and a wattage of 0
  // because it was never copied.
  const std::string by_hand = EncodeSaveData(21, [&](SaveDataWriter& writer) {
    writer.WriteInt(4);
    writer.WriteColor32(Color32(10, 20, 30, 40));
    writer.WriteByte(1);
    writer.WriteInt(5);
    writer.WriteInt(6);
    writer.WriteInt(3);
    writer.WriteBool(true);
    writer.WriteInt(11);
    writer.WriteInt(9);
    writer.WriteInt(0);
  });
  EXPECT_EQ(by_table, by_hand);

  SaveDataReader reader(by_table, "Home");
  const Lamp::Record read = Lamp::Record::Read(reader);
  // Nothing left over means that reading consumes exactly what writing produced.
  EXPECT_EQ(reader.BytesLeft(), 0u);
  EXPECT_EQ(read.Spare.Hours, 6);
  EXPECT_EQ(read.Late, 11);
}

/// A kite whose record works fields out: from the kite and from the record's own fields.
struct Kite {
  int Height = 0;
  bool Tangled = false;
};

// A plain struct without the record macros. Its table is a function's result, passed by hand to
// SaveAll, LoadAll, WriteAll and CloneAll.
struct KiteRecord {
  int Height = 0;
  /// The greatest height saved.
  int Highest = 0;
  /// Worked out on loading.
  bool Landed = false;
  struct {
    int Knots = 0;
  } Tail;
  int Slot = 0;
  std::shared_ptr<List<uint8_t>> Picture;
};

// An entry that works a field out gives it no bytes, so Highest is listed again on its own to be
// written. It comes after Height, but its function reads the kite and the old Highest. Landed
// looks at the record's Height and at the kite. The clone entries at the end affect copies only.
auto KiteTable() {
  using _ = KiteRecord;
  return std::tuple{KIVO_RECORD_ENTRIES(
      records::Kept(&_::Height, &Kite::Height),
      records::SavedAs(&_::Highest,
                       [](const _& record, const Kite& kite) { return std::max(record.Highest, kite.Height); }),
      &_::Highest,
      records::LoadedAs(&_::Landed,
                        [](const _& record, const Kite& kite) { return record.Height == 0 || kite.Tangled; }),
      records::LoadedAs([](_& record) -> auto& { return record.Tail.Knots; }, 0), records::NotCloned(&_::Landed),
      records::ClonedAs(&_::Slot, -1), records::ClonedAs(&_::Picture, &records::OwnCopy<List<uint8_t>>))};
}

TEST(KeptFields, AFieldWorkedOutOnSavingOrLoadingIsSetWhereItStandsAndTakesNoBytes) {
  Kite kite{.Height = 5};
  KiteRecord record;
  // Higher than the kite's 5, so the greatest of 7 and 5 leaves it alone; with the kite at 9 the
  // next save raises it to 9.
  record.Highest = 7;
  records::SaveAll(record, kite, KiteTable());
  EXPECT_EQ(record.Highest, 7) << "decided by the record's own field";
  kite.Height = 9;
  records::SaveAll(record, kite, KiteTable());
  EXPECT_EQ(record.Highest, 9) << "after the height before it is in";
  EXPECT_FALSE(record.Landed) << "a field worked out on loading is left alone by saving";

  record.Tail.Knots = 4;
  records::LoadAll(record, kite, KiteTable());
  EXPECT_FALSE(record.Landed);
  EXPECT_EQ(record.Tail.Knots, 0) << "a field reached by a function takes a plain value";
  kite.Tangled = true;
  records::LoadAll(record, kite, KiteTable());
  EXPECT_TRUE(record.Landed);
  EXPECT_EQ(record.Highest, 9) << "a field worked out on saving is left alone by loading";

  const std::string by_table =
      EncodeSaveData(21, [&](SaveDataWriter& writer) { records::WriteAll(writer, record, KiteTable()); });
  // Only Height and Highest take bytes, both 9 here. The landing, knots, slot and picture are set
  // by loading or copying and are not written.
  const std::string by_hand = EncodeSaveData(21, [&](SaveDataWriter& writer) {
    writer.WriteInt(9);
    writer.WriteInt(9);
  });
  EXPECT_EQ(by_table, by_hand);
}

TEST(KeptFields, ACopyOfARecordLeavesOutWhatItsTableSaysAndClonesItsSubRecordsByTheirOwnRules) {
  KiteRecord record;
  record.Height = 3;
  record.Landed = true;
  record.Slot = 2;
  record.Picture = std::make_shared<List<uint8_t>>(List<uint8_t>{1, 2, 3});
  KiteRecord copy;
  records::CloneAll(copy, record, KiteTable());
  EXPECT_EQ(copy.Height, 3);
  EXPECT_FALSE(copy.Landed);
  EXPECT_EQ(copy.Slot, -1);
  // The target starts with a value that the source lacks. A clone that reset skipped fields,
  // instead of leaving them, would turn it false.
  KiteRecord landed;
  landed.Landed = true;
  records::CloneAll(landed, KiteRecord(), KiteTable());
  EXPECT_TRUE(landed.Landed) << "what a copy does not take stays as the record that it fills has it";
  ASSERT_TRUE(copy.Picture);
  EXPECT_NE(copy.Picture, record.Picture) << "the copy's pixels are its own";
  EXPECT_EQ(*copy.Picture, *record.Picture);
  // The copy holds a picture from the earlier clone; cloning a record without one must clear it,
  // so the null is carried over as null.
  record.Picture = nullptr;
  records::CloneAll(copy, record, KiteTable());
  EXPECT_FALSE(copy.Picture);

  List<std::string> calls;
  Cupboard::Record cupboard;
  // The shelf and its container come from two equal cupboards, both temporaries that live until
  // this call ends. The label is then set by hand, since saving does not fill it.
  cupboard.Top.Save(Stocked(calls).Top, Stocked(calls));
  cupboard.Top.Label = "kitchen";
  EXPECT_EQ(cupboard.Top.Clone().Books, 7);
  EXPECT_EQ(cupboard.Top.Clone().Label, "");
  const Cupboard::Record cloned = cupboard.Clone();
  EXPECT_EQ(cloned.Top.Books, 7);
  EXPECT_EQ(cloned.Top.Label, "") << "a kept sub-record is copied by its own rules";
}

}  // namespace
}  // namespace kivo
