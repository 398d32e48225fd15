#!/usr/bin/env python3
"""Writes the shipped tables and data assets under assets/ from the curves in economy.py and the
texts in texts.py. Run from the repository root: python3 tools/tablegen/make_tables.py

With --check it writes into a temporary folder instead and fails, naming the files, when anything
it makes differs from what is committed (a table edited by hand would be lost at the next run)."""
import filecmp
import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import economy as E  # noqa: E402
import texts as T  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
ROOT = ASSETS
WRITTEN = []

KINDS = ["Pistol", "Submachine", "Shot", "Sniper"]
SPEED = {"Pistol": 20, "Submachine": 70, "Shot": 5, "Sniper": 0}
WEIGHT = {"Pistol": 1.5, "Submachine": 3.0, "Shot": 4.0, "Sniper": 5.0}


def write(path, value, compact=False):
    full = os.path.join(ROOT, path)
    WRITTEN.append(path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        if compact:
            json.dump(value, f, ensure_ascii=False, separators=(",", ":"))
        else:
            json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


def num(x):
    """A decimal text without a needless fraction."""
    text = f"{x:.4f}".rstrip("0").rstrip(".")
    return text if text else "0"


def power(level):
    return round(5 * 1.12 ** (level - 1))


def gun_rows(price_scale=1.0):
    rows = []
    for level in range(1, E.LEVELS + 1):
        kind = KINDS[(level - 1) % 4]
        p = E.income(level)
        prev = power(level - 1) if level > 1 else power(1)
        rows.append({
            "name": f"Gun{level}",
            "id": str(level),
            "power": str(power(level)),
            "speed": str(SPEED[kind] + level // 4),
            "weight": num(WEIGHT[kind] + 0.05 * level),
            "percent": str(round((power(level) / prev - 1) * 100)),
            "gunType": kind,
            "revenuecycle": "3",
            "profitPerSecond": num(p) if p < 1e6 else f"{p:.6e}",
            "totalPercycle": E.short(p * 3),
            "mergeExp": str(2 + level * 2),
            "planePrice": E.short(E.price(level) * price_scale),
            "planePriceCoefficient": num(E.coefficient(level)),
            "diamondPrice": str(20 + 10 * level),
            "diamondReward": str(10 + 2 * level),
            "resourceID": str(level - 1),
        })
    return rows


def free_gift_rows():
    rows = []
    for m in range(1, E.LEVELS + 1):
        low = max(1, m - E.buy_gap(m) - 6)
        high = max(1, m - E.buy_gap(m) - 5)
        rows.append({"level": str(m), "randomLevel1": str(low), "randomWeight": "70", "randomLevel2": str(high)})
    return rows


EXP_1, EXP_GROWTH = 15, 1.28


def player_level_rows():
    rows = []
    for level in range(1, 31):
        exp = round(EXP_1 * EXP_GROWTH ** (level - 1) + 10 * level)
        rows.append({
            "playerLevel": str(level),
            "levelUpEXP": str(exp),
            "maxSpace": str(min(level + 3, 12)),
            "levelUpReward": E.short(E.price(min(40, 2 + level)) * 0.5),
            "rewardDiamond": str(10 + 5 * level),
        })
    return rows


def quick_buy_rows():
    rows = []
    for m in range(1, E.LEVELS + 1):
        top = max(1, m - E.buy_gap(m))
        coins = [l for l in range(top, top - 5, -1) if l >= 1]
        diamond_top = min(E.LEVELS, max(1, m - 1))
        diamonds = [l for l in range(diamond_top, diamond_top - 3, -1) if l >= 1]
        rows.append({
            "level": m,
            "diamondBuy": "/".join(map(str, diamonds)),
            "coinsBuy": "/".join(map(str, coins)),
            "AdGift": max(1, m - 2),
        })
    return rows


INCOME_CARDS = [(10, "50K"), (20, "5M"), (30, "500M"), (50, "50B"), (80, "5T"), (120, "500T")]
DISCOUNT_CARDS = [(5, "80K"), (10, "8M"), (15, "800M"), (20, "80B"), (25, "8T"), (30, "800T")]


def card_rows(strings):
    rows = []
    for n, (value, price) in enumerate(INCOME_CARDS, 1):
        key = f"Card_Income{n}"
        rows.append({"id": str(len(rows) + 1), "name": key, "description": key + "_Desc", "price": price,
                     "card1": "1", "discount": str(value)})
        strings.append((key, f"收益卡 {n}级", f"Income card {n}"))
        strings.append((key + "_Desc", f"所有枪械收益 +{value}%", f"All guns earn +{value}%"))
    for n, (value, price) in enumerate(DISCOUNT_CARDS, 1):
        key = f"Card_Discount{n}"
        rows.append({"id": str(len(rows) + 1), "name": key, "description": key + "_Desc", "price": price,
                     "card1": "2", "discount": str(value)})
        strings.append((key, f"折扣卡 {n}级", f"Discount card {n}"))
        strings.append((key + "_Desc", f"金币购买枪械便宜{value}%", f"Guns cost {value}% fewer coins"))
    return rows


DAILY_AD_GIFTS = [("Gun", 4), ("Gold", 30), ("Diamond", 20), ("Gun", 6), ("Gold", 60), ("Diamond", 40)]

# Banned words of the player-name check (RE2 syntax). Names are only letters, digits and CJK
# ideographs, so the patterns need no separators.
MASK_WORDS = [
    "(?i)fuck", "(?i)shit", "(?i)bitch", "(?i)cunt", "(?i)dick", "(?i)pussy", "(?i)asshole",
    "(?i)bastard", "(?i)whore", "(?i)slut", "(?i)nigg", "(?i)fag", "(?i)rape", "(?i)nazi", "(?i)hitler",
    "(?i)porn", "(?i)sex", "(?i)admin", "(?i)^gm[0-9]*$", "(?i)official", "(?i)moderator", "(?i)f+u+c+k",
    "操你", "草泥马", "傻逼", "傻[屄比]", "妈的", "他妈", "王八蛋", "混蛋", "贱人", "婊子", "去死", "色情",
    "赌博", "毒品", "法轮", "管理员", "客服", "官方",
]


def air_drop_rows():
    rows = []
    for m in range(1, E.LEVELS + 1):
        top = max(1, m - E.buy_gap(m))
        rows.append({"level": m, "randomLevel1": max(1, top - 1), "randomWeight": 0.6, "randomLevel2": top})
    return rows


def achievement_rows(strings):
    rows = []
    for level in range(1, E.LEVELS + 1):
        count = 30 if level <= 10 else 15 if level <= 20 else 6 if level <= 30 else 2
        rows.append((level, count, 1 + (level - 1) // 14))
    for level in range(1, 7):
        rows.append((level, 100, 3))
    out = []
    for n, (level, count, stars) in enumerate(rows, 1):
        name, desc = f"Achieve_Name{n}", f"Achieve_Desc{n}"
        strings.append((name, f"{level}级枪收藏家" if count < 100 else f"{level}级枪大师",
                        f"Level {level} collector" if count < 100 else f"Level {level} master"))
        strings.append((desc, f"获得{count}把{level}级枪", f"Get {count} guns of level {level}"))
        out.append({"id": n, "efforDesc": desc, "unlockLevel": level, "diamond": 5 + level * 2 + (20 if count >= 100 else 0),
                    "name": name, "getNum": count, "starNum": stars})
    return out


WHEEL = [  # sector order is fixed by the wheel: speed, 4 h coins, 4 guns, 20 diamonds, income boost, 24 h coins
    ("Wheel_Speed", "Wheel_SpeedLabel", 25, ("2倍速度", "2x speed"), ("150秒", "150 s")),
    ("Wheel_Coins4h", "Wheel_Coins4hLabel", 25, ("金币", "Coins"), ("4小时收益", "4 h of income")),
    ("Wheel_Guns", "Wheel_GunsLabel", 15, ("4把枪", "4 guns"), ("枪械礼包", "Gun pack")),
    ("Wheel_Diamonds", "Wheel_DiamondsLabel", 15, ("20钻石", "20 diamonds"), ("钻石", "Diamonds")),
    ("Wheel_Income", "Wheel_IncomeLabel", 15, ("5倍收益", "5x income"), ("60秒", "60 s")),
    ("Wheel_Coins24h", "Wheel_Coins24hLabel", 5, ("大奖", "Jackpot"), ("24小时收益", "24 h of income")),
]


def wheel_rows(strings):
    out = []
    for i, (prize, reward, weight, prize_text, reward_text) in enumerate(WHEEL):
        strings.append((prize, prize_text[0], prize_text[1]))
        strings.append((reward, reward_text[0], reward_text[1]))
        out.append({"id": i + 1, "reward": reward, "prize": prize, "probability": weight})
    return out


TIME_ITEMS = [("4 hours", "4小时收益", "4 hours of income", 40), ("24 hours", "24小时收益", "24 hours of income", 200),
              ("48 hours", "48小时收益", "48 hours of income", 360)]


def main():
    strings = list(T.CODE_KEYS) + list(T.SCENE_KEYS)
    guns = gun_rows()
    for g in guns:
        strings.append(T.gun_name(int(g["id"]), g["gunType"]))
    write("Data/GunsProperty.json", guns)
    write("Data/GunsPropertyB.json", gun_rows(price_scale=0.8))
    write("Data/FreeGiftInfo.json", free_gift_rows())
    write("Data/PlayerLevelsInfo.json", player_level_rows())
    write("ComResources/Data/QuickBuyPool.json", {"quickBuyPools": quick_buy_rows()})
    write("Data/CardBuffInfo.json", card_rows(strings))
    write("Data/DailyAdGift.json", [{"index": i + 1, "RewardType": t, "RewardNum": n}
                                    for i, (t, n) in enumerate(DAILY_AD_GIFTS)])
    write("Data/MaskWord.json", [{"Key": i + 1, "Word": w} for i, w in enumerate(MASK_WORDS)])
    write("ComResources/Data/SignInPool.json", {"signInDatas": [
        {"checkdays": d + 1, "rewarddiamond": r} for d, r in enumerate([10, 15, 20, 30, 40, 50, 100])]})
    write("ComResources/Data/AirDropPool.json", {"airDropDatas": air_drop_rows()})
    time_items = []
    for i, (item, zh, en, price) in enumerate(TIME_ITEMS):
        strings.append((item.upper(), zh, en))
        time_items.append({"id": i + 1, "item": item, "diamond": price})
    write("ComResources/Data/TimeItemPool.json", {"timeItemDatas": time_items})
    write("ComResources/Data/LuckyWheelPool.json", {"luckyWheelDatas": wheel_rows(strings)})
    write("ComResources/Data/AchievementPool.json", {"achievementDatas": achievement_rows(strings)})
    write("ComResources/Data/FreeLevelUpPool.json", {"freeLevelUpDatas": [
        {"minuslevel": d + 1, "levelupchance": c, "pluslevel": p}
        for d, (c, p) in enumerate([(0.3, 1), (0.25, 2), (0.2, 2), (0.15, 3)])]})
    missions = [("DailyMission_Video", "观看3次视频", "Watch 3 videos", 0, 5),
                ("DailyMission_Merge", "合成5次", "Merge 5 times", 20000, 0)]
    rows = []
    for i, (key, zh, en, award, diamond) in enumerate(missions):
        strings.append((key, zh, en))
        rows.append({"id": i + 1, "taskDesc": key, "unlockLevel": 1, "award": award, "diamond": diamond})
    write("ComResources/Data/DailyMissionPool.json", {"dailyMissionDatas": rows})
    bands = [(180, 1800, 100), (1800, 3600, 80), (3600, 9000, 60), (9000, 18000, 40), (18000, 28800, 25)]
    write("ComResources/Data/OfflineIncomePool.json", {"offlineIncomeDatas": [
        {"id": i + 1, "minTime": lo, "maxTime": hi, "multiple": pct} for i, (lo, hi, pct) in enumerate(bands)]})
    write("Config/Config.json", CONFIG)
    write("AssetsBundle/WaveTarget.json", {"lowInternal": 0.6, "fastInternal": 0.08, "atkRate": 1.0, "maxPower": 500,
                                           "Waves": [{"waveRange": 10, "targets": [{"isBoss": False, "MaxHP": 2},
                                                                                   {"isBoss": True, "MaxHP": 4}]}]})
    strings.extend(T.HUD_KEYS)
    keys = [k for k, _, _ in strings]
    dup = {k for k in keys if keys.count(k) > 1}
    if dup:
        sys.exit(f"duplicate localisation keys: {sorted(dup)}")
    write("Data/StrLanguage.json", [{"key": k, "CH": zh, "EN": en} for k, zh, en in strings])


CONFIG = {
    "AdSceneName": "SimpleMain32",
    "LevelPassReward": 3.0,
    "LevelPassReward_Arena": 5.0,
    "ArenaNewScoreDiamond": 50,
    "LevelPassReward_AdRate": 3.0,
    "LevelPassReward_AdRate_TextKey": "CanGet",
    "ShowGoodCommentLevel": 5,
    "ShowAdLevel": 4,
    "FreeDoubleRewardLevel": 3,
    "DefaultTargetName": "Target",
    "DeafultTargetCount": 3,
    "RallySpeedRiseRate": 0.1,
    "RallySpeedRiseInterval": 5,
    "MaxRallySpeed": 2.0,
    "RallyOpenLevel": 5,
    "ArenaOpenLevel": 8,
    "PlayerHp": 5,
    "PlayerHp_Rally": 3,
    "RallyMap": 28,
    "RallyMapCount": 2,
    "ArenaMap": 30,
    "ArenaMapCount": 2,
    "DiamondEnvName": "Env_Diamond",
    "EasyRallyCount": 10,
    "RallyMaxTickets": 3,
    "ArenaMaxTickets": 3,
    "ArenaTime": 60,
    "StartCountDownTime": 6,
    "StopGuideDoubleLevel": 3,
    "FeverTimeLength": 3.0,
    "BossComboReward": 10,
    "BossHpRate": 3.0,
    "TotalGunCount": 40,
    "DoubleCoinRate": 2,
    "MaxGunLevel": 40,
    "MaxVIP": 10,
    "VIP_Gold": 0.2,
    "VIP_Offline": 30,
    "VIP_Diamond": 4,
    "ArenaBasicScore": 100,
    "ArenaAddScore": 20,
    "ArenaBombScore": 10,
}


def check():
    """Regenerates into a temporary folder; returns the committed files that differ."""
    global ROOT
    with tempfile.TemporaryDirectory() as out:
        ROOT = out
        main()
        return [p for p in WRITTEN
                if not os.path.exists(os.path.join(ASSETS, p))
                or not filecmp.cmp(os.path.join(out, p), os.path.join(ASSETS, p), shallow=False)]


if __name__ == "__main__":
    if sys.argv[1:] == ["--check"]:
        stale = check()
        if stale:
            sys.exit("generated tables differ from assets/ (edit tools/tablegen, then run it): " + ", ".join(stale))
        print(f"{len(WRITTEN)} generated files match assets/")
    else:
        main()
