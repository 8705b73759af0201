#!/usr/bin/env python3
"""Writes the menu scenes of the reward, progression and settings popups
(content/scenes/Rewards.json, Progression.json, Settings.json) on the UI's
1080 x 1920 layout. A reference "@A/B" names an object below its popup."""
import json
import os

INK, PAPER, CARD = "#3B2A1A", "#FFF8E7", "#F1E3C6"
GREEN, BLUE, GREY, PURPLE, GOLD = "#4CAF50", "#1E88E5", "#90A4AE", "#8E44AD", "#F9A825"


def rect(pos=(0, 0), size=(0, 0), amin=(0.5, 0.5), amax=None, pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def full():
    return rect(amin=(0, 0), amax=(1, 1))


def node(name, comps, children=None):
    n = {"name": name, "components": comps}
    if children:
        n["children"] = children
    return n


def label(name, pos, size, font=40, color=INK, text="", key=None, bold=False, align=None, sheet="UI", fit=True,
          children=None):
    comp = {"type": "Label", "text": text, "fontSize": font, "color": color, "raycastTarget": False}
    if bold:
        comp["bold"] = True
    if align:
        comp["alignment"] = align
    if fit:
        comp["bestFit"] = True
    comps = [rect(pos, size), comp]
    if key:
        comps.append({"type": "TextLocalize", "key": key, "sheet": sheet})
    return node(name, comps, children)


def image(name, pos, size, color="#FFFFFF", sprite=None, radius=0, raycast=False, extra=None, children=None):
    comp = {"type": "Image", "color": color}
    if sprite:
        comp["sprite"] = sprite
    if radius:
        comp["cornerRadius"] = radius
    if not raycast:
        comp["raycastTarget"] = False
    return node(name, [rect(pos, size), comp] + (extra or []), children)


def button(name, pos, size, color, method, text=None, key=None, font=40, extra=None, children=None, target="@"):
    comps = [rect(pos, size), {"type": "Image", "color": color, "cornerRadius": 30},
             {"type": "Button", "onClick": [{"target": target, "method": method}]}] + (extra or [])
    kids = []
    if text is not None or key:
        kids.append(node("Text", [rect(amin=(0, 0), amax=(1, 1), size=(-20, -12)),
                                  {"type": "Label", "text": text or "", "fontSize": font, "color": "#FFFFFF",
                                   "bold": True, "bestFit": True, "raycastTarget": False}] +
                         ([{"type": "TextLocalize", "key": key, "sheet": "UI"}] if key else [])))
    return node(name, comps, kids + (children or []))


def popup(name, order, component, panel_size, children):
    return node(name, [full(), {"type": "Canvas", "overrideSorting": True, "sortingOrder": order},
                       {"type": "UiElement", "startHidden": True, "animationDuration": 0.2}, component],
                [image("Panel", (0, 0), panel_size, PAPER, radius=40, raycast=True, children=children)])


def resolve(obj, prefix):
    if isinstance(obj, dict):
        return {k: resolve(v, prefix) for k, v in obj.items()}
    if isinstance(obj, list):
        return [resolve(v, prefix) for v in obj]
    if isinstance(obj, str) and obj.startswith("@"):
        rest = obj[1:]
        return prefix + ("/" + rest if rest else "")
    return obj


def scene(container, popups):
    kids = [resolve(p, container + "/" + p["name"]) for p in popups]
    return {"objects": [node(container, [full(), {"type": "Canvas"}], kids)]}


# ---- welcome back -------------------------------------------------------------

def welcome_back():
    silos = []
    for i in range(6):
        x = -340 + 136 * i
        silos.append(image(f"Silo{i}", (x, 250), (116, 180), "#D7CCC8", sprite="icon_silo", radius=20, children=[
            image("Level", (0, 0), (100, 160), "#43A047", radius=16),
            node("Fx", [rect((0, 0), (10, 10)), {"type": "ParticleSystem", "duration": 0.6, "playOnAwake": False}]),
        ]))
    comp = {"type": "WelcomeBackPopup",
            "moneyEarnedLabel": "@Panel/MoneyEarned",
            "multiplyButton": "@Panel/MultiplyButton",
            "multipliedTitle": "@Panel/MultipliedTitle",
            "siloMaxCapacityIcons": [f"@Panel/Silos/Silo{i}" for i in range(6)],
            "siloCapacityIcons": [f"@Panel/Silos/Silo{i}/Level" for i in range(6)],
            "multiplierWidget": "@Panel/Multiplier",
            "multiplyAmountText": "@Panel/Multiplier/Amount",
            "premiumMultiplyCostText": "@Panel/PremiumMultiplyButton/Cost",
            "multiplyRewardLabel": "@Panel/RewardLabel",
            "premiumMultiplyButton": "@Panel/PremiumMultiplyButton",
            "tankParticles": [f"@Panel/Silos/Silo{i}/Fx" for i in range(6)]}
    return popup("WelcomeBackPopup", 30, comp, (920, 1180), [
        label("Title", (0, 510), (820, 90), 60, bold=True, key="UI_WELCOME_BACK_POPUP_TITLE"),
        label("MoneyEarned", (0, 410), (840, 100), 48, bold=True),
        node("Silos", [rect((0, 0), (840, 260))], silos),
        label("RewardLabel", (-110, -120), (600, 80), 44),
        node("Multiplier", [rect((310, -120), (200, 110)), {"type": "Image", "color": GOLD, "cornerRadius": 30}], [
            label("Amount", (0, 0), (180, 100), 60, "#FFFFFF", bold=True)]),
        label("MultipliedTitle", (0, -240), (820, 80), 44, bold=True, key="UI_WELCOME_BACK_POPUP_MULTIPLIED_TITLE"),
        button("MultiplyButton", (0, -260), (600, 130), BLUE, "OnMultiplyButtonClick",
               key="UI_WELCOME_BACK_POPUP_MULTIPLY_BUTTON"),
        button("PremiumMultiplyButton", (0, -260), (600, 130), PURPLE, "OnPremiumMultiplyButtonClick", children=[
            label("Caption", (-90, 0), (380, 110), 40, "#FFFFFF", bold=True,
                  key="UI_WELCOME_BACK_POPUP_PREMIUM_MULTIPLY_BUTTON"),
            image("Gem", (170, 0), (60, 60), "#FFFFFF", sprite="icon_gem"),
            label("Cost", (240, 0), (90, 100), 44, "#FFFFFF", bold=True)]),
        button("ContinueButton", (0, -450), (480, 120), GREEN, "OnContinueButtonClick",
               key="UI_WELCOME_BACK_POPUP_CONTINUE_BUTTON"),
    ])


def multiply_earnings():
    def bar(name, y, color, value_color):
        return node(name, [rect((0, y), (780, 44)), {"type": "Image", "color": color, "cornerRadius": 22},
                           {"type": "Slider", "maxValue": 86400, "fillRect": f"@Panel/Bars/{name}/Fill"}],
                    [node("Fill", [rect(amin=(0, 0), amax=(0, 1), pivot=(0, 0.5)),
                                   {"type": "Image", "color": value_color, "cornerRadius": 22,
                                    "raycastTarget": False}])])
    marks = [label(f"Mark{i}", (-390 + 130 * i, -60), (120, 50), 30, GREY, text=f"{4 * i}h") for i in range(7)]
    comp = {"type": "MultiplyEarningsPopup",
            "descriptionLabel": "@Panel/Description", "maxDurationLabel": "@Panel/MaxDuration",
            "timeLeftLabel": "@Panel/TimeLeft", "maxTimeBar": "@Panel/Bars/MaxTime",
            "timeLeftBar": "@Panel/Bars/TimeLeft", "nextTimeLeftBar": "@Panel/Bars/NextTimeLeft",
            "requiresOnlineLabel": "@Panel/RequiresOnline", "watchMoreButton": "@Panel/WatchButton",
            "disabledWatchMoreButton": "@Panel/DisabledWatchButton", "comebackLabel": "@Panel/Prize/Comeback",
            "comebackGemsLabel": "@Panel/Prize/ComebackGems", "nextLabel": "@Panel/Prize/Next",
            "nextGemsLabel": "@Panel/Prize/NextGems", "claimButton": "@Panel/Prize/ClaimButton",
            "timeLabels": [f"@Panel/Bars/Mark{i}" for i in range(7)]}
    return popup("MultiplyEarningsPopup", 30, comp, (920, 1200), [
        label("Title", (0, 520), (820, 90), 60, bold=True, key="UI_MULTIPLY_EARNINGS_TITLE"),
        label("Description", (0, 400), (820, 140), 40),
        label("MaxDurationCaption", (-200, 290), (400, 60), 36, key="UI_MULTIPLY_EARNINGS_MAX"),
        label("MaxDuration", (200, 290), (400, 60), 36, bold=True),
        node("Bars", [rect((0, 150), (800, 200))], [
            bar("MaxTime", 40, "#E0E0E0", "#FFE082"),
        ] + [bar("NextTimeLeft", -10, "#00000000", "#90CAF9"), bar("TimeLeft", -10, "#E0E0E0", BLUE)] + marks),
        label("TimeLeftCaption", (-200, -20), (400, 60), 36, key="UI_MULTIPLY_EARNINGS_TIME_LEFT"),
        label("TimeLeft", (200, -20), (400, 60), 40, bold=True),
        button("WatchButton", (0, -150), (600, 130), BLUE, "OnWatchMoreButtonClick",
               key="UI_MULTIPLY_EARNINGS_WATCH_BUTTON"),
        button("DisabledWatchButton", (0, -150), (600, 130), GREY, "OnWatchMoreButtonClick",
               key="UI_MULTIPLY_EARNINGS_WATCH_BUTTON"),
        label("RequiresOnline", (0, -240), (820, 50), 32, "#C62828", key="UI_MULTIPLY_EARNINGS_REQUIRES_ONLINE"),
        node("Prize", [rect((0, -380), (820, 200)), {"type": "Image", "color": CARD, "cornerRadius": 24}], [
            label("Comeback", (0, 40), (780, 60), 36),
            label("ComebackGems", (0, -40), (780, 60), 44, bold=True),
            label("Next", (0, 40), (780, 60), 36, key="UI_MULTIPLY_EARNINGS_NEXT_PRIZE"),
            label("NextGems", (0, -40), (780, 60), 44, bold=True),
            button("ClaimButton", (0, 0), (420, 120), GREEN, "OnClaimButtonClick", key="UI_CLAIM_BUTTON",
                   target="@"),
        ]),
        button("CloseButton", (0, -540), (360, 100), "#607D8B", "OnNativeBackButtonClick", key="UI_CLOSE_BUTTON"),
    ])


def bird_video():
    comp = {"type": "BirdVideoPopup", "giftIcon": "@Panel/GiftIcon", "giftLabel": "@Panel/GiftLabel"}
    return popup("BirdVideoPopup", 30, comp, (900, 760), [
        label("Title", (0, 290), (800, 90), 56, bold=True, key="UI_BIRD_VIDEO_POPUP_TITLE"),
        image("GiftIcon", (0, 130), (160, 160), "#FFFFFF", sprite="icon_gold"),
        label("GiftLabel", (0, -10), (800, 90), 56, bold=True),
        label("Description", (0, -110), (800, 90), 36, key="UI_BIRD_VIDEO_POPUP_DESCRIPTION"),
        button("AcceptButton", (-200, -270), (360, 120), BLUE, "OnAcceptButtonClick", key="UI_BIRD_VIDEO_POPUP_WATCH"),
        button("CancelButton", (200, -270), (360, 120), GREY, "OnCancelButtonClick", key="UI_CANCEL_BUTTON"),
    ])


# ---- progression --------------------------------------------------------------

def evolution():
    dots = [image(f"Dot{i}", (-225 + 50 * i, 0), (30, 30), "#BDBDBD", radius=15) for i in range(10)]
    comp = {"type": "EvolutionPopup",
            "icon": "@Panel/Icon", "evolutionNumber": "@Panel/Number", "nameLabel": "@Panel/Name",
            "compareValuesObject": "@Panel/Compare", "singleValueLabel": "@Panel/SingleValue",
            "currentValueLabel": "@Panel/Compare/Current", "nextValueLabel": "@Panel/Compare/Next",
            "descriptionLabel": "@Panel/Description", "texture": "@Panel/Texture", "textureName": "@Panel/Texture/Name",
            "pageIcons": [f"@Panel/Pages/Dot{i}" for i in range(10)], "paginationLayout": "@Panel/Pages",
            "bottomTitle": "@Panel/BottomTitle", "evolveButton": "@Panel/EvolveButton",
            "evolveButtonTitle": "@Panel/EvolveButton/Title", "disabledEvolveButton": "@Panel/DisabledEvolveButton",
            "disabledEvolveButtonTitle": "@Panel/DisabledEvolveButton/Title", "checkImage": "@Panel/Check",
            "valueLabel": "@Panel/DiscoverPrice", "discoverFx": "@Panel/DiscoverFx"}

    def evolve_button(name, color):
        b = button(name, (0, -470), (560, 140), color, "OnEvolveButtonClick", children=[
            label("Title", (0, 28), (520, 60), 40, "#FFFFFF", bold=True),
            label("Price", (0, -28), (520, 56), 38, "#FFFFFF")])
        b["components"].append({"type": "BasicButton", "button": f"@Panel/{name}", "label": f"@Panel/{name}/Price"})
        return b
    return popup("EvolutionPopup", 30, comp, (920, 1260), [
        label("Number", (-360, 560), (140, 60), 36, GREY, bold=True),
        label("Name", (0, 550), (600, 90), 56, bold=True),
        image("Texture", (0, 320), (420, 300), "#FFE0B2", radius=30, children=[
            label("Name", (0, -120), (400, 50), 30)]),
        image("Icon", (0, 340), (200, 200), "#FFFFFF"),
        image("Check", (170, 430), (70, 70), GREEN, sprite="icon_check", radius=35),
        button("LeftArrow", (-380, 320), (90, 150), GREY, "OnLeftArrowClick", text="<", font=60),
        button("RightArrow", (380, 320), (90, 150), GREY, "OnRightArrowClick", text=">", font=60),
        node("Pages", [rect((0, 130), (500, 40))], dots),
        label("Description", (0, 20), (820, 130), 36),
        label("SingleValue", (0, -120), (600, 80), 52, bold=True),
        node("Compare", [rect((0, -120), (820, 90))], [
            label("Current", (-220, 0), (340, 80), 48, bold=True),
            label("Arrow", (0, 0), (80, 80), 48, text="->"),
            label("Next", (220, 0), (340, 80), 48, bold=True)]),
        label("DiscoverPrice", (0, -230), (700, 70), 44, bold=True),
        label("BottomTitle", (0, -330), (820, 80), 38),
        evolve_button("EvolveButton", GREEN),
        evolve_button("DisabledEvolveButton", GREY),
        node("DiscoverFx", [rect((0, 320), (10, 10)), {"type": "ParticleSystem", "duration": 1, "playOnAwake": False}]),
        button("CloseButton", (380, 570), (90, 90), "#E53935", "OnNativeBackButtonClick", text="X", font=44),
    ])


def info_widget(name, pos):
    return node(name, [rect(pos, (700, 220)), {"type": "Canvas", "overrideSorting": True, "sortingOrder": 35},
                       {"type": "UiElement", "startHidden": True, "animationDuration": 0.15},
                       {"type": "Image", "color": "#263238EE", "cornerRadius": 24},
                       {"type": "InfoWidget", "label": f"@Panel/{name}/Text"}],
                [label("Text", (0, 0), (660, 200), 34, "#FFFFFF")])


def prestige():
    comp = {"type": "PrestigePopup",
            "unlockedContent": "@Panel/Unlocked", "infinitySeedsLabel": "@Panel/Seeds/Value",
            "earningBonusLabel": "@Panel/Seeds/Bonus", "descriptionLabel": "@Panel/Description",
            "prestigeEarnedLabel": "@Panel/Unlocked/Earned", "prestigeButton": "@Panel/Unlocked/PrestigeButton",
            "disabledPrestigeButton": "@Panel/Unlocked/DisabledPrestigeButton", "goalWidget": "@Panel/Goal",
            "goalDescriptionLabel": "@Panel/Goal/Text", "prestigeFrameObject": "@Panel/Unlocked/Frame",
            "infinitySeedsInfoWidget": "@Panel/SeedsInfo", "ancientSeedsLabel": "@Panel/Ancient/Value",
            "ancientSeedsInfoWidget": "@Panel/AncientInfo", "descAmountLabel": "@Panel/Unlocked/Caption",
            "deltaEarningLabel": "@Panel/Unlocked/Delta", "lockedContet": "@Panel/Locked",
            "amountNeededLabel": "@Panel/Locked/Needed", "currentTotalEarningsLabel": "@Panel/Locked/Total",
            "totalEarningBar": "@Panel/Locked/Bar"}
    return popup("PrestigePopup", 30, comp, (920, 1300), [
        label("Title", (0, 570), (820, 90), 60, bold=True, key="UI_PRESTIGE_POPUP_TITLE"),
        node("Seeds", [rect((0, 420), (820, 150)), {"type": "Image", "color": CARD, "cornerRadius": 24}], [
            image("Icon", (-330, 0), (100, 100), "#FFFFFF", sprite="icon_infinity_seed"),
            label("Caption", (-60, 35), (400, 50), 32, key="UI_PRESTIGE_POPUP_SEEDS"),
            label("Value", (-60, -25), (400, 70), 52, bold=True),
            label("Bonus", (250, 0), (260, 80), 48, GREEN, bold=True),
            button("Info", (370, 50), (60, 60), GREY, "OnInfinitySeedsInfoButtonClick", text="?", font=36,
                   target="@")]),
        label("Description", (0, 270), (820, 120), 36),
        node("Ancient", [rect((0, 150), (820, 90))], [
            image("Icon", (-330, 0), (70, 70), "#FFFFFF", sprite="icon_ancient_seed"),
            label("Caption", (-60, 0), (400, 60), 32, key="UI_PRESTIGE_POPUP_ANCIENT_SEEDS"),
            label("Value", (250, 0), (200, 70), 44, bold=True),
            button("Info", (370, 0), (60, 60), GREY, "OnAncientSeedsInfoButtonClick", text="?", font=36,
                   target="@")]),
        node("Unlocked", [rect((0, -200), (820, 520))], [
            image("Frame", (0, 100), (820, 260), CARD, radius=24),
            label("Caption", (0, 180), (780, 60), 36, key="UI_PRESTIGE_POPUP_EARNED"),
            label("Earned", (0, 100), (780, 90), 64, PURPLE, bold=True),
            label("Delta", (-220, 20), (320, 60), 40, GREEN, bold=True, align="MiddleRight"),
            label("DeltaCaption", (170, 20), (440, 60), 34, GREEN, key="UI_PRESTIGE_POPUP_DELTA", align="MiddleLeft"),
            button("PrestigeButton", (0, -170), (560, 140), PURPLE, "OnPrestigeButtonClick",
                   key="UI_PRESTIGE_POPUP_BUTTON", target="@"),
            button("DisabledPrestigeButton", (0, -170), (560, 140), GREY, "OnPrestigeButtonClick",
                   key="UI_PRESTIGE_POPUP_BUTTON", target="@")]),
        node("Locked", [rect((0, -200), (820, 520))], [
            label("Caption", (0, 180), (780, 60), 36, key="UI_PRESTIGE_LOCKED_EARNINGS_NEEDED"),
            label("Needed", (0, 100), (780, 90), 56, bold=True),
            node("Bar", [rect((0, 0), (760, 50)), {"type": "Image", "color": "#E0E0E0", "cornerRadius": 25},
                         {"type": "Slider", "maxValue": 1, "fillRect": "@Panel/Locked/Bar/Fill"}],
                 [node("Fill", [rect(amin=(0, 0), amax=(0, 1), pivot=(0, 0.5)),
                                {"type": "Image", "color": PURPLE, "cornerRadius": 25, "raycastTarget": False}])]),
            label("Total", (0, -80), (780, 60), 36)]),
        node("Goal", [rect((0, -480), (820, 120)), {"type": "Image", "color": "#FFF3E0", "cornerRadius": 24}], [
            label("Text", (0, 0), (780, 100), 36)]),
        button("CloseButton", (380, 590), (90, 90), "#E53935", "OnNativeBackButtonClick", text="X", font=44),
        info_widget("SeedsInfo", (0, 250)),
        info_widget("AncientInfo", (0, 20)),
    ])


def buy_farm():
    comp = {"type": "BuyFarmPopup", "topFrame": "@Panel/TopFrame", "icon": "@Panel/Icon",
            "farmNameLabel": "@Panel/TopFrame/Name", "farmPriceLabel": "@Panel/Price", "seedsLabel": "@Panel/Seeds/Value",
            "buildButton": "@Panel/BuildButton", "disabledBuildButton": "@Panel/DisabledBuildButton"}

    def build_button(name, color):
        b = button(name, (0, -300), (560, 140), color, "OnBuildButtonClick", children=[
            label("Title", (0, 28), (520, 60), 40, "#FFFFFF", bold=True, key="UI_BUY_FARM_POPUP_BUILD_BUTTON"),
            label("Price", (0, -28), (520, 56), 38, "#FFFFFF")])
        b["components"].append({"type": "BasicButton", "button": f"@Panel/{name}", "label": f"@Panel/{name}/Price"})
        return b
    return popup("BuyFarmPopup", 30, comp, (900, 900), [
        node("TopFrame", [rect((0, 370), (900, 160)), {"type": "Image", "color": "#EF5350", "cornerRadius": 40}], [
            label("Name", (0, 0), (800, 100), 60, "#FFFFFF", bold=True)]),
        image("Icon", (0, 170), (220, 220), "#FFFFFF"),
        label("PriceCaption", (0, 20), (800, 60), 36, key="UI_BUY_FARM_POPUP_PRICE"),
        label("Price", (0, -50), (800, 80), 52, bold=True),
        node("Seeds", [rect((0, -150), (600, 80))], [
            image("Icon", (-120, 0), (70, 70), "#FFFFFF", sprite="icon_infinity_seed"),
            label("Value", (40, 0), (300, 70), 48, PURPLE, bold=True)]),
        build_button("BuildButton", GREEN),
        build_button("DisabledBuildButton", GREY),
        button("CloseButton", (370, 370), (90, 90), "#E53935", "OnNativeBackButtonClick", text="X", font=44),
    ])


# ---- settings -----------------------------------------------------------------

def settings():
    def switch(name, y, key, method):
        box = button(name, (250, y), (220, 100), "#ECEFF1", method, children=[
            image("Icon", (0, 0), (180, 80), "#FFFFFF", sprite="icon_control_on")])
        box["components"].append({"type": "CheckboxButton", "button": f"@Panel/{name}", "icon": f"@Panel/{name}/Icon"})
        return [label(name + "Caption", (-150, y), (500, 90), 44, key=key, align="MiddleLeft"), box]
    comp = {"type": "SettingsPopup", "socialIcon": "@Panel/Social/Icon",
            "socialDescriptionLabel": "@Panel/Social/Description", "socialConnectButton": "@Panel/Social/Connect",
            "versionLabel": "@Panel/Version", "musicCheckbox": "@Panel/Music", "sfxCheckbox": "@Panel/Sfx"}
    connect = button("Connect", (300, 0), (200, 100), BLUE, "OnSocialConnectButtonClick", target="@", children=[
        image("Icon", (0, 0), (170, 80), "#FFFFFF", sprite="icon_control_off")])
    connect["components"].append({"type": "CheckboxButton", "button": "@Panel/Social/Connect",
                                  "icon": "@Panel/Social/Connect/Icon"})
    return popup("SettingsPopup", 30, comp, (920, 1300), [
        label("Title", (0, 570), (820, 90), 60, bold=True, key="UI_SETTINGS_POPUP_TITLE"),
        *switch("Music", 420, "UI_SETTINGS_POPUP_MUSIC", "OnMusicButtonClick"),
        *switch("Sfx", 290, "UI_SETTINGS_POPUP_SFX", "OnSfxButtonClick"),
        node("Social", [rect((0, 110), (840, 170)), {"type": "Image", "color": CARD, "cornerRadius": 24}], [
            image("Icon", (-340, 0), (110, 110), "#FFFFFF", sprite="icon_google_play"),
            label("Description", (-40, 0), (440, 150), 32, align="MiddleLeft"),
            connect]),
        button("ContactButton", (0, -80), (600, 120), BLUE, "OnContactButtonClick", key="UI_SETTINGS_POPUP_CONTACT"),
        button("InfoButton", (0, -220), (600, 120), "#00897B", "OnInfoButtonClick", key="UI_SETTINGS_POPUP_INFO"),
        button("RestoreButton", (0, -360), (600, 120), PURPLE, "OnRestorePurchasesButtonClick",
               key="UI_SETTINGS_POPUP_RESTORE_PURCHASES"),
        label("Version", (0, -470), (400, 60), 32, GREY),
        button("CloseButton", (0, -570), (360, 100), "#607D8B", "OnNativeBackButtonClick", key="UI_CLOSE_BUTTON"),
    ])


def write(path, data):
    with open(path, "w") as f:
        f.write("{\"objects\": [\n")
        f.write(json.dumps(data["objects"][0], indent=1))
        f.write("\n]}\n")


if __name__ == "__main__":
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "scenes")
    write(os.path.join(root, "Rewards.json"),
          scene("RewardsContainer", [welcome_back(), multiply_earnings(), bird_video()]))
    write(os.path.join(root, "Progression.json"), scene("ProgressionContainer", [evolution(), prestige(), buy_farm()]))
    write(os.path.join(root, "Settings.json"), scene("SettingsContainer", [settings()]))
