// The save record classes, as a .NET game library would declare them: public fields under the
// names and in the order the save files use. Built as the library "Assembly-CSharp".
using System;
using System.Collections.Generic;
using System.Reflection;

[assembly: AssemblyVersion("0.0.0.0")]

[Serializable]
public class ObjectSaveData {
  public string id;
  public float positionX;
  public float positionY;
  public float rotationZ;
}

[Serializable]
public class ItemSaveData : ObjectSaveData {}

[Serializable]
public class PlantSaveData : ObjectSaveData {
  public float water;
  public float sun;
  public float poop;
  public bool fullyGrown;
  public float elapsedTime;
  public int numberItems;
}

[Serializable]
public class FlowerSaveData : PlantSaveData {
  public bool hasNectar;
}

[Serializable]
public class PetSaveData : ObjectSaveData {
  public bool hungry;
  public int foodEaten;
}

[Serializable]
public class BeeSaveData : PetSaveData {
  public int beehivePositionX;
  public int beehivePositionY;
}

[Serializable]
public class BugSaveData : ObjectSaveData {
  public int secondsAlive;
}

[Serializable]
public class SignSaveData : ObjectSaveData {
  public int plantID;
}

[Serializable]
public class FarmerSaveData : ObjectSaveData {}

[Serializable]
public class EnemySaveData : ObjectSaveData {
  public float health;
  public int plantGridPositionX;
  public int plantGridPositionY;
  public float findTargetTime;
}

[Serializable]
public class InventoryItemData {
  public string id;
  public int amount;
}

[Serializable]
public class LandData {
  public int tilePositionX;
  public int tilePositionY;
}

[Serializable]
public class SaveData {
  public bool newSave;
  public DateTime saveTime;
  public ulong playTime;
  public int levelSizeX;
  public int levelSizeY;
  public ulong money;
  public float experience;
  public int level;
  public float gameTime;
  public int gameDay;
  public List<InventoryItemData> inventoryItems;
  public List<ItemSaveData> items;
  public List<PlantSaveData> plants;
  public List<PlantSaveData> weeds;
  public List<PetSaveData> pets;
  public List<FarmerSaveData> farmers;
  public List<ObjectSaveData> objects;
  public List<EnemySaveData> enemies;
  public List<BugSaveData> bugs;
  public List<LandData> lands;
  public List<string> completedTasks;
}

[Serializable]
public class SaveSlotInfo {
  public DateTime saveDate;
}

[Serializable]
public class SaveInfoData {
  public SaveSlotInfo[] slots;
}

[Serializable]
public class StatisticsData {
  public ulong collectedMoney;
  public ulong spendMoney;
  public Dictionary<string, int> plantsPlanted;
  public Dictionary<string, int> plantsStolen;
  public Dictionary<string, int> itemsAmount;
  public Dictionary<string, int> objectsBuild;
  public Dictionary<string, int> bugsCaught;
  public Dictionary<string, int> enemiesScared;
  public Dictionary<string, int> miscStats;
}
