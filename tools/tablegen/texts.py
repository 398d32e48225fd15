"""Localisation rows: (key, Chinese, English). Keys named by the game's code come first, then the
keys that the tables below use."""

# Texts the code passes by key. "{0}" and "{1}" are filled by the code; "\\n" breaks a line.
CODE_KEYS = [
    # loading tips
    ("Prop_Pistol", "手枪射速适中，适合新手练习。", "Pistols fire at a steady pace: a good start."),
    ("Prop_Shot", "霰弹枪一枪威力巨大，但射速较慢。", "Shotguns hit hard but fire slowly."),
    ("Prop_Auto", "按住屏幕，冲锋枪会连续射击！", "Hold the screen and a submachine gun keeps firing!"),
    ("Prop_Snipe", "按住瞄准，松开射击，时间会变慢。", "Sniper: hold to aim in slow motion, release to shoot."),
    ("Prop_Diamond", "打碎钻石可以获得钻石奖励。", "Break diamonds to collect them."),
    # notices and video offers
    ("Not enough coin", "金币不足", "Not enough coins"),
    ("ADGetGold", "观看视频获得{0}金币", "Watch a video to get {0} coins"),
    ("Not enough diamond", "钻石不足", "Not enough diamonds"),
    ("ADGetDiamond", "观看视频获得钻石", "Watch a video to get diamonds"),
    ("Not enough place", "没有空位了", "No free space on the board"),
    ("NoAd", "视频正在加载，请稍候", "The video is loading, please wait"),
    ("Not enough power", "体力不足", "Not enough stamina"),
    ("NotRallyLevel", "通过更多关卡后解锁无尽模式", "Pass more levels to unlock the rally"),
    ("NotArenaLevel", "获得{0}级枪后解锁竞技场", "Get a level {0} gun to unlock the arena"),
    ("NotEnoughTicket", "门票不足", "Not enough tickets"),
    ("ADGetRallyTicket", "观看视频补满无尽模式门票", "Watch a video to refill the rally tickets"),
    ("NotArenaTime", "竞技场暂未开放", "The arena is closed right now"),
    ("ADGetRArenaTicket", "观看视频获得一张竞技场门票", "Watch a video to get an arena ticket"),
    ("CheckNetwork", "网络连接失败，请检查网络", "No connection, please check your network"),
    # home screen
    ("GunIncrease", "枪械收益 +{0}%", "Gun bonus +{0}%"),
    ("RallyOpen", "未解锁", "Locked"),
    ("ArenaOpen", "{0}级枪解锁", "Unlocks at gun level {0}"),
    ("BEST", "最佳：", "BEST: "),
    # shooting screen
    ("Tap screen to shoot", "点击屏幕射击", "Tap the screen to shoot"),
    ("Take care of barriers", "小心障碍物", "Watch out for barriers"),
    ("Be careful! shooting obstacle will lose your HP", "小心！射中障碍物会损失生命",
     "Careful! Shooting a barrier costs you a life"),
    ("Nice Shot!", "好枪法！", "Nice Shot!"),
    ("Cool!", "酷！", "Cool!"),
    ("Neat!", "漂亮！", "Neat!"),
    ("Great!", "很棒！", "Great!"),
    ("Wonderful", "精彩", "Wonderful"),
    ("Fantastic", "太棒了", "Fantastic"),
    ("Awesome!", "厉害！", "Awesome!"),
    ("Amazing!", "惊人！", "Amazing!"),
    ("Brilliant!", "出色！", "Brilliant!"),
    ("Unbelievable!", "难以置信！", "Unbelievable!"),
    ("Gorgeous!", "华丽！", "Gorgeous!"),
    ("Marvelous!", "不可思议！", "Marvelous!"),
    ("Incredible!", "超神！", "Incredible!"),
    ("combo", "连击 x{0}", "Combo x{0}"),
    ("Boss", "首领来袭", "Boss"),
    ("Rewards", "奖励关", "Rewards"),
    # result, try-again and trial panels
    ("ArenaCanPass", "需要{0}分才能过关", "{0} points needed to pass"),
    ("LEVEL{0}\nCLEARED", "第{0}关\\n通关", "LEVEL {0}\\nCLEARED"),
    ("TRY AGAIN", "再试一次", "TRY AGAIN"),
    ("gunLvName", "{0}级 {1}", "Lv.{0} {1}"),
    ("newRecord", "新纪录！", "New record!"),
    ("rewards", "奖励", "Rewards"),
    ("CanGet", "可获得{0}", "Get {0}"),
    ("VICTORY", "胜利", "VICTORY"),
    # first-run guide
    ("Tap START to play your first level", "点击开始，玩你的第一关", "Tap START to play your first level"),
    ("Tap BUY to get a gun", "点击购买，获得一把枪", "Tap BUY to get a gun"),
    ("Drag a gun onto an equal one", "把一把枪拖到相同的枪上", "Drag a gun onto an equal one"),
    ("Tap GUNS to choose your gun", "点击枪械，选择你的枪", "Tap GUNS to choose your gun"),
    ("Tap the gun to fire it", "点击枪械试射", "Tap the gun to fire it"),
    ("Spin the lucky wheel!", "转动幸运转盘！", "Spin the lucky wheel!"),
    ("Level reward", "过关奖励", "Level reward"),
    ("Arena reward", "竞技场奖励", "Arena reward"),
    ("Gun bonus", "枪械加成", "Gun bonus"),
    ("Level bonus", "关卡加成", "Level bonus"),
    ("Diamonds", "钻石", "Diamonds"),
    ("Boss hits", "首领连击", "Boss hits"),
    ("Double zone", "双倍区域", "Double zone"),
    ("GunLv", "{0}级", "Lv.{0}"),
    ("POWER", "威力", "POWER"),
    # menu panels
    ("Version", "版本", "Version"),
    ("FREEGET", "免费领取", "FREE"),
    ("locked", "未解锁", "Locked"),
    ("PURCHASED", "已购买", "PURCHASED"),
    ("5 Times The Income", "5倍收益", "5x income"),
    ("4 Guns", "4把枪", "4 guns"),
    ("IMMEDIATELY", "立即获得", "at once"),
    ("GET", "领取", "GET"),
    ("RECEIVED", "已领取", "RECEIVED"),
    ("isLoading", "加载中", "Loading"),
    ("dayNum", "第{0}天", "Day {0}"),
    ("nextVIP", "下一级：", "Next level: "),
    ("WatchMore", "再看{0}次视频升级", "Watch {0} more videos to level up"),
    ("minute", "分钟", "minute"),
]

# Labels for the scenes' fixed texts (set on their text widgets by key).
SCENE_KEYS = [
    ("UI_Store", "商店", "Store"),
    ("UI_Settings", "设置", "Settings"),
    ("UI_Sound", "音效", "Sound"),
    ("UI_Music", "音乐", "Music"),
    ("UI_Vibrate", "震动", "Vibration"),
    ("UI_Rank", "排行榜", "Leaderboard"),
    ("UI_SignIn", "签到", "Sign in"),
    ("UI_Mission", "任务", "Missions"),
    ("UI_Daily", "每日任务", "Daily"),
    ("UI_Achievement", "成就", "Achievements"),
    ("UI_Wheel", "幸运转盘", "Lucky wheel"),
    ("UI_VIP", "VIP特权", "VIP"),
    ("UI_Offline", "离线收益", "Offline income"),
    ("UI_AirDrop", "空投", "Air drop"),
    ("UI_Speed", "加速", "Speed up"),
    ("UI_Start", "开始", "Start"),
    ("UI_Rally", "无尽模式", "Rally"),
    ("UI_Arena", "竞技场", "Arena"),
    ("UI_Close", "关闭", "Close"),
    ("UI_OK", "确定", "OK"),
    ("UI_Double", "双倍领取", "Get double"),
    ("UI_NoThanks", "不用了", "No thanks"),
    ("UI_LevelUp", "升级", "Level up"),
    ("UI_NewGun", "解锁新枪", "New gun unlocked"),
    ("UI_ChangeName", "修改名字", "Change name"),
    ("UI_Spin", "转动", "Spin"),
    ("UI_WatchVideoMission", "观看3次视频", "Watch 3 videos"),
    ("UI_MergeMission", "合成5次", "Merge 5 times"),
    # sign-in and VIP panels
    ("UI_SignInTitle", "七日签到", "Daily sign-in"),
    ("UI_SignInHint", "每天签到领取钻石，第七天最多", "Sign in each day for diamonds: day 7 pays most"),
    ("UI_SignInWelcome", "今天已签到，明天再来吧！", "Signed in for today. See you tomorrow!"),
    ("UI_VIPNow", "当前等级", "Your level"),
    ("UI_VIPNext", "下一等级", "Next level"),
    ("UI_VIPIncome", "收益加成", "Income bonus"),
    ("UI_VIPOffline", "离线时长", "Offline time"),
    ("UI_VIPDiamonds", "升级奖励", "Level-up reward"),
    ("UI_VIPWatch", "看视频升级", "Watch a video"),
    ("Store_Weapons", "武器", "Weapons"),
    ("Store_Privileges", "特权", "Privileges"),
    ("UI_TimeProp", "时间道具", "Time items"),
    ("TimeProp_Hint", "用钻石立即获得收益", "Hours of income at once, for diamonds"),
]

# Labels of the rally's and the arena's HUD, read after the tables' own texts.
HUD_KEYS = [
    ("Distance", "距离", "Distance"),
    ("Score", "得分", "Score"),
    ("Best", "最佳", "Best"),
    ("TimeLimit", "限时", "Time limit"),
]

TIERS = [("新手", "Rookie"), ("铁", "Iron"), ("钢", "Steel"), ("丛林", "Jungle"), ("沙漠", "Desert"),
         ("风暴", "Storm"), ("寒霜", "Frost"), ("烈焰", "Inferno"), ("皇家", "Royal"), ("传奇", "Legend")]
KIND_NAMES = {"Pistol": ("手枪", "Pistol"), "Submachine": ("冲锋枪", "SMG"), "Shot": ("霰弹枪", "Shotgun"),
              "Sniper": ("狙击枪", "Sniper")}


def gun_name(level, kind):
    tier = TIERS[(level - 1) // 4]
    name = KIND_NAMES[kind]
    return (f"Gun{level}", tier[0] + name[0], tier[1] + " " + name[1])
