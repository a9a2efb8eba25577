import json, os, math
# Writes the game's content tables; the JSON files are the source of truth once edited by hand.
OUT=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'data')
os.makedirs(OUT, exist_ok=True)
def dump(name, obj):
    with open(f'{OUT}/{name}.json','w',encoding='utf-8') as f:
        json.dump(obj, f, ensure_ascii=False, indent=1)
        f.write('\n')

# ---------------- enemies ----------------
# name, art, death, radius, floating, hp, speed, atk, dropItem, dropRate, box
# Hit points are counted in pepper hits (16 at level 1, about 42 at level 8, more with gloves):
# the first two minutes die to one hit, skeletons and ghosts to two, hulks and gargoyles to
# three or four, the last ten minutes' mummies, flowers and white bats to a dozen.
E = [
 ("Bat","enemy/bat","Death_Normal",0.22,True,14,1.3,3,"1,4,0","86,1,13",False),
 ("Zombie_1","enemy/zombie_1","Death_Normal",0.26,False,14,0.85,4,"1,4,0","88,2,10",False),
 ("Zombie_2","enemy/zombie_2","Death_Normal",0.28,False,17,0.9,5,"1,2,4,0","80,8,2,10",False),
 ("Bat_box","enemy/bat_box","Death_Big",0.3,True,60,1.0,4,"2,4","80,20",True),
 ("skeleton_1","enemy/skeleton_1","Death_Normal",0.27,False,30,1.1,6,"1,2,4,0","70,18,2,10",False),
 ("ghost_1","enemy/ghost_1","Death_Normal",0.27,True,35,1.25,7,"1,2,4,0","60,28,2,10",False),
 ("mantis_box","enemy/mantis_box","Death_Big",0.45,False,240,1.0,10,"3,4","70,30",True),
 ("Hulk","enemy/hulk","Death_Big",0.42,False,50,0.85,8,"2,3,4,0","75,8,3,14",False),
 ("white_hulk","enemy/white_hulk","Death_Big",0.42,False,85,0.95,10,"2,3,4,0","74,10,3,13",False),
 ("Gargouille","enemy/gargouille","Death_Normal",0.32,True,42,1.45,7,"1,2,3,4,0","30,50,5,3,12",False),
 ("bigmantis_box","enemy/bigmantis_box","Death_Big",0.6,False,900,1.05,18,"3,4","60,40",True),
 ("Halfhuman","enemy/halfhuman","Death_Normal",0.3,False,100,1.2,10,"2,3,4,0","70,10,3,17",False),
 ("Big_Halfhuman","enemy/big_halfhuman","Death_Big",0.6,False,2000,1.15,22,"3,4","70,30",False),
 ("flowers","enemy/flowers","Death_Flower",0.3,False,40,0.45,5,"1,2,0","50,10,40",False),
 ("Bats","enemy/bats","Death_Normal",0.22,True,10,3.0,4,"1,2,0","60,10,30",False),
 ("mummy","enemy/mummy","Death_Normal",0.32,False,330,1.1,11,"2,3,4,0","64,18,3,15",False),
 ("big_mummy","enemy/big_mummy","Death_Big",0.65,False,18000,1.0,34,"3,4","60,40",False),
 ("flower","enemy/flower","Death_Flower",0.32,False,260,1.2,15,"2,3,4,0","60,22,3,15",False),
 ("purple_flower","enemy/purple_flower","Death_Flower",0.34,False,360,1.3,16,"2,3,4,0","50,32,3,15",False),
 ("Elite_Bat","enemy/elite_bat","Death_Normal",0.3,True,190,1.8,9,"2,3,4,0","45,40,3,12",False),
 ("whiteBat_box","enemy/whitebat_box","Death_Big",0.5,True,2000,1.3,18,"3,4","50,50",True),
 ("whiteBat","enemy/whitebat","Death_Normal",0.3,True,130,2.1,7,"2,3,4,0","40,45,3,12",False),
 ("Flower_chomperBoss","enemy/flower_chomperboss","Death_Flower",0.34,False,200,1.1,14,"2,3,4,0","50,20,5,25",False),
]
# Expected experience of one kill; the gem mix below hands it out as green (1), blue (5) and
# red (30) gems, so later, tougher enemies visibly drop richer gems.
EXP={"Bat":1.0,"Zombie_1":1.2,"Zombie_2":1.4,"skeleton_1":1.8,"ghost_1":2.2,"Hulk":3.0,"white_hulk":3.5,
     "Gargouille":3.0,"Halfhuman":4.0,"flowers":0.5,"Bats":0.5,"mummy":5.0,"flower":5.0,"purple_flower":6.0,
     "Elite_Bat":6.0,"whiteBat":7.0,"Flower_chomperBoss":6.0}
CHICKEN={"Hulk":3,"white_hulk":3,"Big_Halfhuman":0,"mummy":2,"flower":2,"purple_flower":2,"Elite_Bat":2,"whiteBat":2}
GEM_SHARE=0.88  # chance that a kill drops a gem once a green gem alone cannot carry its value
def drops(name, e):
    ch=CHICKEN.get(name,1)
    if e<=GEM_SHARE:   # green gems only
        p0,p1,p2=e,0.0,0.0
    elif e<=4:         # green and blue
        p1=(e-GEM_SHARE)/4; p0,p2=GEM_SHARE-p1,0.0
    else:              # a few green, mostly blue, some red
        p0=0.05; p2=(e-p0-5*(GEM_SHARE-p0))/25; p1=GEM_SHARE-p0-p2
    w=[round(p0*100),round(p1*100),round(p2*100),ch]
    items=[1,2,3,4]
    keep=[(i,x) for i,x in zip(items,w) if x>0]
    rest=100-sum(x for _,x in keep)
    keep.append((0,rest))
    return ",".join(str(i) for i,_ in keep), ",".join(str(x) for _,x in keep)
E=[(n,a,d,r,f,h,s,at,*(drops(n,EXP[n]) if n in EXP else (di,dr)),b) for (n,a,d,r,f,h,s,at,di,dr,b) in E]
enemyConfig=[]
SIZE={"Bat":0.8,"Zombie_1":0.85,"Zombie_2":0.9,"Bat_box":0.9,"skeleton_1":0.9,"ghost_1":0.85,"mantis_box":1.0,
      "Hulk":1.6,"white_hulk":1.8,"Gargouille":1.5,"bigmantis_box":1.6,"Halfhuman":1.0,"Big_Halfhuman":1.7,
      "flowers":0.9,"Bats":0.9,"mummy":0.9,"big_mummy":1.6,"flower":0.8,"purple_flower":0.85,"Elite_Bat":1.4,
      "whiteBat_box":0.9,"whiteBat":0.8,"Flower_chomperBoss":0.9}
for i,(n,art,death,r,fl,hp,sp,atk,di,dr,box) in enumerate(E):
    z=SIZE[n]
    enemyConfig.append(dict(m_enemyType=i,m_artRes="enemy/"+n,m_deathAnime="die_"+n,m_radius=round(0.32*z,3),
        m_shadow_y=round((-0.55 if fl else -0.42)*z,3),m_shadow_scX=z,m_shadow_scY=round(0.35*z,3),
        m_isFloating=fl,m_maxHP=hp,m_speed=sp,m_ATK=atk,m_dropItem=di,m_dropRate=dr,m_isDropBox=box))

# ---------------- experience curve ----------------
# Step from level L to L+1: a few gems each for the first levels (one every 10-15 s in the first
# minute), rising about quadratically through the mid game so that a run that gathers most gems
# stands near level 28 at the 20th minute (a maxed build, gathering three times as much, near 65),
# flattening towards linear later. A steeper or later-flattening curve starves the default builds.
# Past level 60 every weapon and item a build can hold is at its maximum, so each step grows by
# 1.3 more of its own size: a maxed build slows to a level every half minute and ends near 65-68.
exp=[0]; total=0
for L in range(1,130):
    x = L-1
    d = round((3 + 1.5*x + 0.75*x*x/math.sqrt(1+(x/50)**2)) * (1 + 1.3*max(0, L-60)))
    total += d
    exp.append(total)
dump('GameData', {"enemyConfig":enemyConfig,"expConfig":[{"m_exp":e} for e in exp]})

# ---------------- weapons ----------------
# Each weapon: id, name, maxLevel, interval, base dict, list of 7 upgrade dicts, intro text.
# keys: atk, cd, count, life, repel, speed(rule text), dur, range(rule text)
LABEL = {"atk":"伤害","cd":"冷却","count":"数量","life":"持续时间","repel":"击退","dur":"穿透","speed":"速度","range":"范围"}
def rule_desc(k, r):
    if r.startswith('*'):
        pct = round(float(r[1:-1]) - 100)
        return f"{LABEL[k]} {'+' if pct>=0 else ''}{pct}%"
    raise ValueError(r)
def desc_of(up):
    parts=[]
    for k in ["atk","count","cd","life","dur","repel","speed","range"]:
        if k not in up: continue
        v=up[k]
        if k in("speed","range"): parts.append(rule_desc(k,v))
        elif k=="cd": parts.append(f"冷却 -{v}秒")
        elif k=="life": parts.append(f"持续时间 +{v}秒")
        elif k=="count": parts.append(f"数量 +{v}")
        elif k=="dur": parts.append(f"穿透 +{v}")
        elif k=="repel": parts.append(f"击退 +{v}")
        else: parts.append(f"伤害 +{v}")
    return "，".join(parts)
def fmt(v):
    if isinstance(v,float) and v.is_integer(): v=int(v)
    return str(v)
def weapon(wid, name, interval, base, ups, intro, maxLevel=8):
    assert len(ups)==maxLevel-1, (wid,len(ups))
    rec=dict(m_id=wid,m_weaponName=name,m_maxLevel=maxLevel,m_interval=interval,
             m_upgradeDesc=[intro]+[desc_of(u) for u in ups])
    for key,field in [("atk","m_levelUp_atk"),("cd","m_levelUp_coolDownTime"),("count","m_levelUp_count"),
                      ("life","m_levelUp_life"),("repel","m_levelUp_repelForce"),("speed","m_levelUp_speed"),
                      ("dur","m_levelUp_durability"),("range","m_levelUp_range")]:
        arr=[fmt(base[key])]
        for u in ups:
            arr.append(fmt(u.get(key, "0" if key in("speed","range") else 0)))
        rec[field]=arr
    return rec
B=lambda atk,cd,count,life,repel,speed,dur,rng: dict(atk=atk,cd=cd,count=count,life=life,repel=repel,speed=speed,dur=dur,range=rng)
W=[
 weapon(0,"仙人掌",0.1,B(15,1.0,2,1.5,0.4,8,1,1),
   [dict(count=1),dict(atk=6),dict(count=1,dur=1),dict(cd=0.1),dict(count=1),dict(atk=6,dur=1),dict(atk=10,speed="*120%")],
   "向面朝的方向射出仙人掌刺，刺中第一个敌人后消失。"),
 weapon(1,"十字架",0.1,B(12,1.6,1,2,0.5,6,1,1),
   [dict(atk=4),dict(count=1),dict(cd=0.1),dict(atk=4),dict(count=1),dict(range="*120%"),dict(atk=8)],
   "挥出一道十字光芒，打击面前的敌人。"),
 weapon(2,"蘑菇",0.2,B(8,2.5,1,3,0.2,3,0,1),
   [dict(atk=3),dict(count=1),dict(life=0.5),dict(atk=3),dict(count=1),dict(range="*120%"),dict(atk=6)],
   "撒下蘑菇孢子，持续伤害附近的敌人。"),
 weapon(3,"西红柿",0.1,B(6,3.5,1,2.5,0,0,0,1),
   [dict(count=1),dict(atk=3),dict(range="*120%"),dict(life=0.5),dict(count=1),dict(atk=3,cd=0.3),dict(range="*120%",atk=4)],
   "从天上砸下西红柿，落地后燃起火焰，持续灼烧范围内的敌人。"),
 # The pepper carries a new player alone: four peppers every 1.9 s one-shot the first minutes' bats
 # and zombies; fully levelled it throws seven 58-damage peppers every 1.5 s. The ring must finish
 # launching (0.5 s + count x interval) inside the cooldown, or a new ring recalls the last peppers.
 weapon(4,"辣椒",0.1,B(16,1.9,4,3,0.5,4,1,1),
   [dict(atk=6),dict(count=1),dict(cd=0.2),dict(atk=8,range="*110%"),dict(count=1),dict(atk=12,cd=0.2),dict(count=1,atk=16)],
   "召唤一圈辣椒环绕身边，随后逐个冲向敌人并爆开。"),
 weapon(5,"核桃",0.1,B(8,4,2,3,1.0,3,0,1),
   [dict(count=1),dict(atk=4),dict(life=0.5),dict(count=1),dict(speed="*120%"),dict(atk=6,life=0.5),dict(count=1,atk=6)],
   "核桃围绕身体旋转，撞开靠近的敌人。"),
 # A cane flies out about 0.36 x speed before it turns: at 11 it reaches enemies four units away.
 weapon(6,"甘蔗",0.15,B(18,1.6,1,2,0.3,11,0,1),
   [dict(atk=4),dict(count=1),dict(cd=0.15),dict(atk=5),dict(count=1),dict(range="*120%",atk=5),dict(count=1,atk=8)],
   "掷出甘蔗飞向最近的敌人，飞到尽头后折返。"),
 weapon(7,"食人花",0.1,B(28,3.5,1,4,0,0,0,1),
   [dict(atk=6),dict(count=1),dict(life=1),dict(atk=8),dict(count=1),dict(cd=0.5,atk=8),dict(count=1,range="*120%")],
   "在最近的敌人脚下种出食人花，啃咬靠近它的一切。"),
 weapon(8,"榴莲",0.1,B(8,1.0,1,0,0.3,0,0,1.3),
   [dict(range="*115%"),dict(atk=3),dict(cd=0.1),dict(range="*115%"),dict(atk=4),dict(cd=0.1,atk=3),dict(range="*115%",atk=4)],
   "身边散发榴莲气味，持续伤害靠近的敌人。"),
 weapon(9,"杨桃",0.2,B(16,2.6,1,3,0.2,5,0,1),
   [dict(atk=4),dict(count=1),dict(life=1),dict(atk=5),dict(count=1),dict(speed="*120%",atk=5),dict(count=1,atk=8)],
   "抛出旋转的杨桃，在屏幕边缘反弹，穿过路上的敌人。"),
 weapon(10,"和平鸽",0.2,B(10,2,1,3,0.3,4,0,1),
   [dict(atk=3),dict(count=1),dict(cd=0.2),dict(atk=4),dict(count=1),dict(range="*120%"),dict(atk=6)],
   "放出和平鸽，自动飞向敌人啄击。"),
 weapon(11,"豌豆",0.05,B(12,1.4,2,2,0.5,6,1,1),
   [dict(count=1),dict(atk=4),dict(dur=1),dict(count=1),dict(cd=0.1,atk=4),dict(count=1),dict(atk=8,dur=1)],
   "朝面前扇形射出豌豆，豌豆击中后会反弹再打一次。"),
 weapon(12,"西瓜",0.3,B(25,3.0,1,0,1.0,0,0,1),
   [dict(atk=8),dict(count=1),dict(range="*115%"),dict(atk=10),dict(count=1,cd=0.3),dict(range="*115%",atk=10),dict(count=1,atk=15)],
   "把西瓜炸弹砸向最近的敌人，落地爆炸伤害一片。"),
 # evolved
 weapon(100,"仙人球",0.08,B(20,0.9,6,2,0.6,9,2,1.1),
   [dict(atk=5),dict(count=1),dict(atk=5),dict(dur=1),dict(cd=0.1),dict(atk=8),dict(count=2,atk=10)],
   "仙人掌进化：一次射出多根会拐弯的巨刺，可穿透多个敌人。"),
 weapon(103,"番茄火海",0.1,B(12,3,4,3.5,0,0,0,1.3),
   [dict(atk=4),dict(count=1),dict(range="*110%"),dict(life=0.5),dict(atk=5),dict(count=1,cd=0.3),dict(atk=8,range="*110%")],
   "西红柿进化：四个番茄环绕落下，燃起更大更久的火焰。"),
 weapon(104,"地狱辣椒",0.08,B(62,1.5,7,3,0.8,5,1,1.2),
   [dict(atk=8),dict(count=1),dict(cd=0.15),dict(atk=10),dict(count=1),dict(atk=12),dict(count=1,atk=15)],
   "辣椒进化：更多更烈的辣椒，爆开时溅出小辣椒。"),
 weapon(107,"暴食花",0.1,B(30,3.5,2,6,0,6,0,1.2),
   [dict(atk=8),dict(count=1),dict(life=1),dict(atk=10),dict(count=1),dict(cd=0.5,atk=10),dict(count=1,atk=15)],
   "食人花进化：不停啃咬，并向四个方向吐出种子。"),
 weapon(112,"西瓜风暴",0.25,B(45,2.5,3,0,1.2,6,0,1.2),
   [dict(atk=10),dict(count=1),dict(range="*110%"),dict(atk=12),dict(count=1,cd=0.3),dict(atk=15),dict(count=1,atk=20)],
   "西瓜进化：西瓜炸弹爆开后裂成六块碎片向外飞溅。"),
]
dump('WeaponList', {"weaponConfig":W})

# ---------------- passive items ----------------
P=[(0,"爱心",5,"生命上限 +20%",0.2),(1,"面具",5,"武器冷却 -6%",0.06),(2,"放大镜",5,"攻击范围 +10%",0.1),
   (3,"弹簧",5,"子弹速度 +10%",0.1),(4,"背包",5,"拾取范围 +0.3",0.3),(5,"手套",5,"伤害 +10%",0.1),
   (6,"神油",5,"武器持续时间 +10%",0.1),(7,"骰子",5,"幸运 +10%",0.1),(8,"戒指",2,"所有武器子弹数量 +1",1),
   (9,"项链",5,"每秒恢复 0.2 点生命",0.2),(10,"护甲",5,"受到的伤害 -1",1),(11,"飞鞋",5,"移动速度 +8%",0.08),
   (12,"经验书",5,"获得的经验 +8%",0.08)]
dump('passiveWeaponList', {"passiveWeaponList":[dict(m_id=i,m_name=n,m_maxLevel=m,m_upgradeDesc=d,m_num=v) for i,n,m,d,v in P]})

# ---------------- boss ----------------
# Skill order of the boss template: 0 fog, 1 summon, 2 venom, 3 vine, 4 charge. The aimed skills
# (venom, vine, charge) come most often; fog only punishes a player hugging the boss; stage 2
# rests less and hits harder.
dump('BossConfigJson', {"bossInfoList":[dict(m_id=0,m_name="食人花王",m_preName="Boss_Chomper",m_maxHP=190000,m_armor=2,
    m_speed=[1.2,2.0],m_changeStageHP=0.5,m_atkRange=8,m_stopRange=4,
    m_atkRate_1=[15,30,55,78,100],m_atkNum_1=[18,0,24,30,30],m_atkRate_2=[12,26,50,74,100],m_atkNum_2=[26,0,30,36,36],
    m_idleTimeRange_1=[1.2,2.0],m_idleTimeRange_2=[0.7,1.3])]})

# ---------------- roles ----------------
# Every role brings three re-rolls, two banishes and one skip and one lock to a run; the gardener,
# who starts with no weapon and picks two as the run begins (one alone may need its keeper to
# move: a lone tomato or walnut does not hold an idle half minute), four re-rolls and three banishes.
def role(i,name,desc,unl,wid,gold,**b):
    r=dict(m_id=i,m_name=name,m_desc=desc,m_unlick=unl,m_weaponid=wid,m_gold=gold)
    for k in ["m_power","m_resilience","m_maxHP","m_armor","m_ballisticRangeRate","m_bulletVelocityRate","m_coolDown",
              "m_lifeRate","m_extraBulletCount","m_moveSpeedRate","m_pickRange","m_lucky","m_expRate","m_goldRate"]:
        r[k]=b.get(k[2:],0)
    for k,n in [("m_reroll",3),("m_banish",2),("m_skip",1),("m_lock",1)]:
        r[k]=b.get(k[2:],n)
    return r
R=[
 role(0,"辣椒","火爆脾气的辣椒，带着环绕的辣椒出战。伤害 +10%。","初始角色",4,0,power=0.1),
 role(1,"仙人掌","浑身是刺的仙人掌：尖刺朝面向的方向射出，站着不动时射向最近的敌人。冷却 -5%，护甲 +1。","花费金币解锁",0,300,coolDown=0.05,armor=1),
 role(2,"西红柿","圆滚滚的西红柿，身体结实。最大生命值 +20，每秒恢复 +0.2。","花费金币解锁",3,300,maxHP=20,resilience=0.2),
 role(3,"豌豆","连发豌豆的射手。冷却 -5%，伤害 +5%。","观看视频解锁",11,800,coolDown=0.05,power=0.05),
 role(4,"西瓜","沉稳的西瓜，攻击范围大。攻击范围 +10%，移动速度 -5%。","花费金币解锁",12,600,ballisticRangeRate=0.1,moveSpeedRate=-0.05),
 role(5,"食人花","从花王手里夺来的力量。伤害 +15%，最大生命值 +10。","击败食人花王后解锁",7,1500,power=0.15,maxHP=10),
 role(6,"甘蔗","又高又甜的甘蔗，跑得飞快。移动速度 +10%，拾取范围 +0.5。","达成成就后解锁",6,1000,moveSpeedRate=0.1,pickRange=0.5),
 role(7,"榴莲","浑身尖刺、气味浓烈。护甲 +2，每秒恢复 +0.3。","达成成就后解锁",8,1200,armor=2,resilience=0.3),
 role(8,"园丁","不带任何武器上场，开局时亲手挑选两件武器，之后成长更快。经验加成 +25%，拾取范围 +1，最大生命值 +20，每秒恢复 +0.3。","达成成就后解锁",-1,2000,expRate=0.25,pickRange=1,maxHP=20,resilience=0.3,reroll=4,banish=3),
 role(9,"杨桃","带着杨桃出战的杨桃，解锁后升级时也能抽到杨桃。子弹数量 +1，冷却 -10%，伤害 +10%，最大生命值 -20。","击败食人花王后达成成就解锁",9,2500,extraBulletCount=1,coolDown=0.1,power=0.1,maxHP=-20),
]
dump('roleList', {"RoleList":R})

# ---------------- props, drops, coins, recipes ----------------
dump('propList', {"PropList":[
 dict(m_id=0,m_name="火把",m_desc="路边的火把，打碎后可能掉落金币、烤鸡或宝箱。",m_unlick="默认解锁"),
 dict(m_id=1,m_name="烤鸡",m_desc="拾取后恢复生命值。",m_unlick="默认解锁"),
 dict(m_id=2,m_name="金币",m_desc="局内收集的金币，结算后带回。",m_unlick="默认解锁"),
 dict(m_id=3,m_name="武器宝箱",m_desc="打开后随机升级一件武器或道具。",m_unlick="击败精英怪获得")]})
CHEST={3,6,10,20}
dump('dropList', {"DropList":[dict(m_id=i,m_type=0 if i in CHEST else 1) for i in range(23)]})
C=[[1,1,2],[1,2,2,3,5],[5,10,10,15],[10,10,20,20,30,5],[50,20,10],[5,5,10,10,20,20,50,60]]
dump('coinList', {"CoinList":[dict(m_id=i,m_num=len(c),coin=c) for i,c in enumerate(C)]})
dump('weaponFormulaList', {"weaponFormulaList":[
 dict(m_weaponId=100,m_name="仙人球",m_needWeaponId=0,m_isNeedWeaponMaxlevel=True,m_needPassiceId=3,m_isNeedPassiceMaxlevel=False),
 # The pepper is every new player's weapon: its partner (the glove) is unlocked from the first run.
 dict(m_weaponId=104,m_name="地狱辣椒",m_needWeaponId=4,m_isNeedWeaponMaxlevel=True,m_needPassiceId=5,m_isNeedPassiceMaxlevel=False),
 dict(m_weaponId=103,m_name="番茄火海",m_needWeaponId=3,m_isNeedWeaponMaxlevel=True,m_needPassiceId=2,m_isNeedPassiceMaxlevel=False),
 dict(m_weaponId=107,m_name="暴食花",m_needWeaponId=7,m_isNeedWeaponMaxlevel=True,m_needPassiceId=9,m_isNeedPassiceMaxlevel=False),
 dict(m_weaponId=112,m_name="西瓜风暴",m_needWeaponId=12,m_isNeedWeaponMaxlevel=True,m_needPassiceId=6,m_isNeedPassiceMaxlevel=False)]})

# ---------------- achievements ----------------
PN={i:n for i,n,*_ in P}
RN={r["m_id"]:r["m_name"] for r in R}
WN={w["m_id"]:w["m_weaponName"] for w in W}
A=[]
def ach(name,desc,t,arg,need,rt,rarg):
    if rt==0: rd=f"奖励：{rarg}金币"
    elif rt==1: rd=f"奖励：解锁角色{RN[rarg]}"
    elif rt==3: rd=f"奖励：解锁武器{WN[rarg]}"
    elif rt==4: rd=f"奖励：解锁道具{PN[rarg]}"
    A.append(dict(m_id=len(A),m_name=name,m_desc=desc,m_type=t,m_type_arg=arg,m_needArg=need,m_reward_type=rt,m_rewardDesc=rd,m_rewardArg=rarg))
ach("初出茅庐","任意角色存活5分钟",0,-1,5,0,300)
ach("辣味十足","使用辣椒存活10分钟",0,0,10,4,6)
ach("刺头","使用仙人掌存活10分钟",0,1,10,4,3)
ach("坚持不懈","任意角色存活20分钟",0,-1,20,1,6)
ach("花园守护者","任意角色存活30分钟",0,-1,30,0,2000)
ach("西红柿的倔强","使用西红柿存活15分钟",0,2,15,0,800)
ach("探索花园","在花园地图存活15分钟",1,0,15,0,800)
ach("花园老手","在花园地图存活25分钟",1,0,25,4,11)
ach("小有所成","一局中达到10级",2,-1,10,4,2)
ach("渐入佳境","一局中达到30级",2,-1,30,4,8)
ach("登峰造极","一局中达到50级",2,-1,50,0,1500)
ach("核桃初成","核桃达到3级",3,5,3,0,200)
ach("刺无虚发","仙人掌达到满级",3,0,8,3,11)
ach("火辣辣","辣椒达到满级",3,4,8,0,500)
ach("番茄大丰收","西红柿达到满级",3,3,8,4,12)
ach("瓜熟蒂落","西瓜达到满级",3,12,8,1,7)
ach("咬合力","食人花达到满级",3,7,8,3,9)
ach("铁拳","手套达到满级",4,5,5,4,1)
ach("铜墙铁壁","护甲达到满级",4,10,5,4,0)
ach("收藏家","任意道具达到满级",4,-1,5,0,300)
ach("除草","累计击杀1000个敌人",6,-1,1000,0,500)
ach("除虫专家","累计击杀10000个敌人",6,-1,10000,1,8)
ach("万物凋零","累计击杀50000个敌人",6,-1,50000,0,3000)
ach("蝙蝠克星","击杀500只蝙蝠",6,0,500,0,200)
ach("半人马猎手","击杀300个半人马",6,11,300,3,7)
ach("木乃伊终结者","击杀500个木乃伊",6,15,500,3,8)
ach("妙手回春","累计恢复500点生命",7,-1,500,0,300)
ach("生生不息","累计恢复5000点生命",7,-1,5000,3,6)
ach("全副武装","一局结束时持有4件武器",8,-1,4,0,400)
ach("军火库","一局结束时持有6件武器",8,-1,6,0,800)
ach("拆迁队","累计打碎20个火把",9,-1,20,0,200)
ach("纵火犯","累计打碎200个火把",9,-1,200,0,1000)
ach("小财迷","一局中获得200金币",10,-1,200,0,200)
ach("大富翁","一局中获得1000金币",10,-1,1000,0,1000)
ach("花王陨落","击败食人花王",11,0,1,1,9)
dump('achievementconfigjson', {"achievementList":A})

# ---------------- daily tasks ----------------
def task(i,g,name,desc,tt,arg,num,reward,role=-1,mp=-1):
    return dict(m_id=i,m_groupId=g,m_name=name,m_desc=desc,m_taskType=tt,m_taskArg=arg,m_taskNum=num,
                m_rewardType=0,m_rewardNum=reward,m_limitRoleId=role,m_limitMapId=mp)
dump('dailyTaskConfigJson', {"dailyTaskList":[
 task(0,0,"生存挑战","完成1局存活5分钟以上的游戏",1,5,1,200),
 task(1,0,"持久战","完成1局存活10分钟以上的游戏",1,10,1,400),
 task(2,0,"勤劳园丁","完成3局存活3分钟以上的游戏",1,3,3,300),
 task(3,1,"清理花园","累计击杀500个敌人",0,0,500,300),
 task(4,1,"害虫克星","累计击杀1000个敌人",0,0,1000,500),
 task(5,1,"大扫除","累计击杀2000个敌人",0,0,2000,800),
 task(6,2,"仙人掌的试炼","使用仙人掌完成1局存活5分钟以上的游戏",1,5,1,300,role=1),
 task(7,2,"辣椒的怒火","使用辣椒累计击杀800个敌人",0,0,800,400,role=0),
 task(8,2,"花园远征","在花园地图完成1局存活15分钟以上的游戏",1,15,1,600,mp=0),
 task(9,2,"西红柿的坚守","使用西红柿累计击杀300个敌人",0,0,300,300,role=2)]})

# ---------------- run modes ----------------
# Tier 0 is the game as balanced. Each tier above adds a steady slice of enemy hit points (the
# stat a stronger build answers best), less of damage and speed (which take the dodging away) and
# some more enemies per group; the pay rises faster than the danger so a climb is worth its time.
def tier(t):
    return dict(m_tier=t, m_hp=round(1+0.3*t,2), m_atk=round(1+0.12*t,2), m_speed=round(1+0.025*t,3),
                m_spawn=round(1+0.08*t,2), m_gold=round(1+0.2*t,2))
dump('modeList', {
 "tierList":[tier(t) for t in range(11)],
 # A short run plays the thirty-minute schedule twice as fast and meets the boss at 15:00; its
 # gems carry more experience so the build grows with the faster waves.
 "shortSeconds":900,
 "shortExpRate":1.8,
 # Past 30:00 the last five hundred waves play again and again, each whole minute adding to the
 # enemies' hit points and damage; a boss comes ten minutes after the last one fell.
 "endless":dict(hpPerMinute=0.1,atkPerMinute=0.04,speedPerMinute=0.01,speedCap=1.3,bossEvery=600,loopFrom=2501,loopTo=3000),
 # The day's challenge draws its tier from 0 to this.
 "dailyTierMax":4})
