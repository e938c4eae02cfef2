// The .NET side of the save-file tests and benchmark:
//   peer write DIR       writes the fixture records as save.dat, statistics.dat, saves.dat, and
//                        the irregular shapes as save_odd.dat and statistics_odd.dat, and a
//                        save of 1000 plants as many.dat
//   peer check DIR       reads save.dat, statistics.dat, saves.dat and compares every member
//                        with the fixture; exit 1 and one line per difference otherwise
//   peer bench N ROUNDS [FILE]  times serializing and deserializing a save of N plants (and
//                        writes it to FILE)
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

public static class Fixture {
  static T Place<T>(T o, string id, float x, float y, float r) where T : ObjectSaveData {
    o.id = id;
    o.positionX = x;
    o.positionY = y;
    o.rotationZ = r;
    return o;
  }

  public static DateTime SaveTime() {
    return new DateTime(2025, 3, 14, 15, 9, 26, DateTimeKind.Local).AddTicks(5358979);
  }

  public static SaveData Save() {
    var s = new SaveData();
    s.newSave = false;
    s.saveTime = SaveTime();
    s.playTime = 3723;
    s.levelSizeX = 24;
    s.levelSizeY = 16;
    s.money = 123456789012UL;
    s.experience = 1234.5f;
    s.level = 7;
    s.gameTime = 431.25f;
    s.gameDay = 12;
    s.inventoryItems = new List<InventoryItemData>();
    s.inventoryItems.Add(new InventoryItemData { id = "carrot_seed", amount = 5 });
    s.inventoryItems.Add(new InventoryItemData { id = "tomate_grün", amount = 2 });
    s.inventoryItems.Add(new InventoryItemData { id = "🌻_seed", amount = 1 });
    s.items = new List<ItemSaveData>();
    s.items.Add(Place(new ItemSaveData(), "coin", 1.5f, -2.25f, 0f));
    s.items.Add(Place(new ItemSaveData(), "carrot", -0.5f, 3.75f, 0f));
    s.plants = new List<PlantSaveData>();
    var carrot = Place(new PlantSaveData(), "carrot", 1.25f, 2.5f, 0f);
    carrot.water = 0.5f; carrot.sun = 0.75f; carrot.poop = 0.25f;
    carrot.elapsedTime = 12.5f; carrot.numberItems = 1;
    s.plants.Add(carrot);
    var flower = Place(new FlowerSaveData(), "sunflower", -3.5f, 0.5f, 0f);
    flower.water = 1f; flower.sun = 0.125f; flower.fullyGrown = true;
    flower.elapsedTime = 60f; flower.numberItems = 0; flower.hasNectar = true;
    s.plants.Add(flower);
    var tomato = Place(new PlantSaveData(), "tomato", 4.75f, -1.25f, 0f);
    tomato.water = 0.0625f; tomato.fullyGrown = true; tomato.numberItems = 3;
    s.plants.Add(tomato);
    s.weeds = new List<PlantSaveData>();
    var weed = Place(new PlantSaveData(), "weed", 2.25f, 2.25f, 0f);
    weed.elapsedTime = 7.5f;
    s.weeds.Add(weed);
    s.pets = new List<PetSaveData>();
    var dog = Place(new PetSaveData(), "dog", 0.5f, 0.5f, 180f);
    dog.hungry = true; dog.foodEaten = 3;
    s.pets.Add(dog);
    var bee = Place(new BeeSaveData(), "bee", -1f, 1f, 45f);
    bee.beehivePositionX = 4; bee.beehivePositionY = -3;
    s.pets.Add(bee);
    s.farmers = new List<FarmerSaveData>();
    s.farmers.Add(Place(new FarmerSaveData(), "farmer", 3f, 3f, 270f));
    s.objects = new List<ObjectSaveData>();
    s.objects.Add(Place(new ObjectSaveData(), "fence", 5f, 5f, 90f));
    var sign = Place(new SignSaveData(), "sign", 6f, 5f, 0f);
    sign.plantID = 2;
    s.objects.Add(sign);
    s.objects.Add(Place(new ObjectSaveData(), "beehive", 4f, -3f, 0f));
    s.enemies = new List<EnemySaveData>();
    var crow = Place(new EnemySaveData(), "crow", -6f, 7f, 315f);
    crow.health = 2.5f; crow.plantGridPositionX = 3; crow.plantGridPositionY = 4;
    crow.findTargetTime = 1.75f;
    s.enemies.Add(crow);
    s.bugs = new List<BugSaveData>();
    var bug = Place(new BugSaveData(), "butterfly", 1f, -1f, 0f);
    bug.secondsAlive = 42;
    s.bugs.Add(bug);
    s.lands = new List<LandData>();
    int[,] tiles = { { 0, 0 }, { -1, 2 }, { 3, -4 }, { 5, 5 }, { 6, 6 } };
    for (int i = 0; i < 5; i++) {
      s.lands.Add(new LandData { tilePositionX = tiles[i, 0], tilePositionY = tiles[i, 1] });
    }
    s.completedTasks = new List<string>();
    s.completedTasks.Add("plant_carrots");
    s.completedTasks.Add("collect_ñandú");
    return s;
  }

  static Dictionary<string, int> Map(params object[] pairs) {
    var map = new Dictionary<string, int>();
    for (int i = 0; i < pairs.Length; i += 2) map.Add((string)pairs[i], (int)pairs[i + 1]);
    return map;
  }

  public static StatisticsData Statistics() {
    var s = new StatisticsData();
    s.collectedMoney = 77;
    s.spendMoney = 88;
    s.plantsPlanted = Map("carrot", 12, "tomato", 0, "sunflower", 3);
    s.plantsStolen = Map("carrot", 1, "weed", 4);
    s.itemsAmount = Map("coin", 250, "carrot", 9, "honey", 0, "tomate_grün", 2);
    s.objectsBuild = Map("fence", 0, "sign", 0);
    s.bugsCaught = Map("butterfly", 2);
    s.enemiesScared = Map();
    s.miscStats = Map("coins_collected", 2147483647, "coins_spend", 1000);
    return s;
  }

  public static SaveInfoData SlotTable() {
    var t = new SaveInfoData();
    t.slots = new SaveSlotInfo[3];
    t.slots[1] = new SaveSlotInfo { saveDate = SaveTime() };
    return t;
  }

  // Lists with spare capacity and changes behind them, a list missing, a dictionary whose
  // order comes from a removal: what a long-played game leaves behind.
  public static SaveData OddSave() {
    var s = new SaveData();
    s.money = 5;
    s.plants = new List<PlantSaveData>(10);
    s.plants.Add(Place(new PlantSaveData(), "carrot", 1f, 1f, 0f));
    s.plants.Add(Place(new FlowerSaveData { hasNectar = true }, "rose", 2f, 2f, 0f));
    s.weeds = new List<PlantSaveData>();
    s.weeds.Add(Place(new PlantSaveData(), "weed", 0f, 0f, 0f));
    s.weeds.RemoveAt(0);
    s.pets = new List<PetSaveData>();
    s.completedTasks = null;
    return s;
  }

  public static StatisticsData OddStatistics() {
    var s = Statistics();
    s.itemsAmount.Remove("carrot");
    s.itemsAmount.Add("egg", 6);
    s.itemsAmount["coin"] += 1;
    s.enemiesScared = null;
    s.bugsCaught = null;
    return s;
  }

  public static SaveData ManyPlants(int count) {
    var s = Save();
    s.plants = new List<PlantSaveData>();
    for (int i = 0; i < count; i++) {
      PlantSaveData p = (i % 10 == 0) ? new FlowerSaveData { hasNectar = true } : new PlantSaveData();
      Place(p, i % 3 == 0 ? "carrot" : "tomato", i * 0.5f, i * -0.25f, 0f);
      p.water = 0.5f; p.sun = 0.25f; p.elapsedTime = i; p.numberItems = i % 4;
      s.plants.Add(p);
    }
    return s;
  }
}

public static class Peer {
  static readonly List<string> differences = new List<string>();

  static void Write(string path, object o) {
    using (var f = File.Create(path)) new BinaryFormatter().Serialize(f, o);
  }

  static object Read(string path) {
    using (var f = File.OpenRead(path)) return new BinaryFormatter().Deserialize(f);
  }

  static void Differ(string where, string what) { differences.Add(where + ": " + what); }

  // Compares every public field, element and entry, and the exact class of every object.
  static void Compare(string where, object expected, object actual) {
    if (expected == null || actual == null) {
      if (expected != actual) Differ(where, "expected " + (expected ?? "null") + ", got " + (actual ?? "null"));
      return;
    }
    if (expected.GetType() != actual.GetType()) {
      Differ(where, "expected a " + expected.GetType() + ", got a " + actual.GetType());
      return;
    }
    if (expected is float) {
      if (BitConverter.ToInt32(BitConverter.GetBytes((float)expected), 0) !=
          BitConverter.ToInt32(BitConverter.GetBytes((float)actual), 0)) {
        Differ(where, "expected " + expected + ", got " + actual);
      }
      return;
    }
    if (expected is DateTime) {
      var e = (DateTime)expected;
      var a = (DateTime)actual;
      if (e.Ticks != a.Ticks || e.Kind != a.Kind) Differ(where, "expected " + e.Ticks + " " + e.Kind + ", got " + a.Ticks + " " + a.Kind);
      return;
    }
    if (expected is string || expected.GetType().IsPrimitive) {
      if (!expected.Equals(actual)) Differ(where, "expected " + expected + ", got " + actual);
      return;
    }
    if (expected is IDictionary) {
      var e = new List<DictionaryEntry>();
      foreach (DictionaryEntry entry in (IDictionary)expected) e.Add(entry);
      var a = new List<DictionaryEntry>();
      foreach (DictionaryEntry entry in (IDictionary)actual) a.Add(entry);
      if (e.Count != a.Count) Differ(where, "expected " + e.Count + " entries, got " + a.Count);
      for (int i = 0; i < Math.Min(e.Count, a.Count); i++) {
        Compare(where + "{" + i + "}.key", e[i].Key, a[i].Key);
        Compare(where + "{" + i + "}.value", e[i].Value, a[i].Value);
      }
      return;
    }
    if (expected is IList) {
      var e = (IList)expected;
      var a = (IList)actual;
      if (e.Count != a.Count) Differ(where, "expected " + e.Count + " elements, got " + a.Count);
      for (int i = 0; i < Math.Min(e.Count, a.Count); i++) Compare(where + "[" + i + "]", e[i], a[i]);
      return;
    }
    foreach (FieldInfo field in expected.GetType().GetFields(BindingFlags.Public | BindingFlags.Instance)) {
      Compare(where + "." + field.Name, field.GetValue(expected), field.GetValue(actual));
    }
  }

  static int Bench(int count, int rounds, string file) {
    var record = Fixture.ManyPlants(count);
    var formatter = new BinaryFormatter();
    byte[] bytes = null;
    for (int i = 0; i < 3; i++) {
      var warm = new MemoryStream();
      formatter.Serialize(warm, record);
      bytes = warm.ToArray();
      formatter.Deserialize(new MemoryStream(bytes));
    }
    var watch = Stopwatch.StartNew();
    for (int i = 0; i < rounds; i++) {
      var stream = new MemoryStream();
      formatter.Serialize(stream, record);
      bytes = stream.ToArray();
    }
    double serialize = watch.Elapsed.TotalMilliseconds / rounds;
    watch.Restart();
    for (int i = 0; i < rounds; i++) formatter.Deserialize(new MemoryStream(bytes));
    double deserialize = watch.Elapsed.TotalMilliseconds / rounds;
    Console.WriteLine("serialize_ms " + serialize.ToString(System.Globalization.CultureInfo.InvariantCulture));
    Console.WriteLine("deserialize_ms " + deserialize.ToString(System.Globalization.CultureInfo.InvariantCulture));
    Console.WriteLine("bytes " + bytes.Length);
    if (file != null) File.WriteAllBytes(file, bytes);
    return 0;
  }

  public static int Main(string[] args) {
    if (args.Length == 2 && args[0] == "write") {
      Write(Path.Combine(args[1], "save.dat"), Fixture.Save());
      Write(Path.Combine(args[1], "statistics.dat"), Fixture.Statistics());
      Write(Path.Combine(args[1], "saves.dat"), Fixture.SlotTable());
      Write(Path.Combine(args[1], "save_odd.dat"), Fixture.OddSave());
      Write(Path.Combine(args[1], "statistics_odd.dat"), Fixture.OddStatistics());
      Write(Path.Combine(args[1], "many.dat"), Fixture.ManyPlants(1000));
      return 0;
    }
    if (args.Length == 2 && args[0] == "check") {
      Compare("SaveData", Fixture.Save(), Read(Path.Combine(args[1], "save.dat")));
      Compare("StatisticsData", Fixture.Statistics(), Read(Path.Combine(args[1], "statistics.dat")));
      Compare("SaveInfoData", Fixture.SlotTable(), Read(Path.Combine(args[1], "saves.dat")));
      foreach (string line in differences) Console.WriteLine(line);
      return differences.Count == 0 ? 0 : 1;
    }
    if ((args.Length == 3 || args.Length == 4) && args[0] == "bench") {
      return Bench(int.Parse(args[1]), int.Parse(args[2]), args.Length == 4 ? args[3] : null);
    }
    Console.Error.WriteLine("usage: peer write DIR | check DIR | bench N ROUNDS [FILE]");
    return 2;
  }
}
