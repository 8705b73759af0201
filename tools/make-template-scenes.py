#!/usr/bin/env python3
"""Writes the template game's sample screens: content/scenes/TemplateLevels.json,
TemplateCityBuilding.json and TemplateInventory.json, and the level list's
cell template content/templates/Template/LevelCellView.json.
Run from the repository root; the files are committed."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def obj(name, components, children=None, active=True):
    o = {"name": name, "components": components}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def label(text="", size=36, color="#FFFFFF", align=None):
    l = {"type": "Label", "text": text, "fontSize": size, "color": color, "raycastTarget": False,
         "bestFit": True}
    if align:
        l["alignment"] = align
    return l


def text_child(text, size=36, name="Text", color="#FFFFFF"):
    return obj(name, [rect(size=(-16, -8)), label(text, size, color)])


def button(name, caption, calls, pos, size=(300, 100), color="#2E86DE", extra=None, anchor=(0.5, 0.5)):
    comps = [rect(anchor, anchor, pos, size), {"type": "Image", "color": color, "cornerRadius": 20}]
    b = {"type": "Button"}
    if calls:
        b["onClick"] = calls
    comps.append(b)
    comps += extra or []
    return obj(name, comps, [text_child(caption, 34)])


def call(target, method):
    return {"target": target, "method": method}


def line(name, pos, size=(1000, 70), color="#3B2A1A", text="", anchor=(0.5, 1)):
    return obj(name, [rect(anchor, anchor, pos, size, (0.5, 1)), label(text, 32, color, "MiddleLeft")])


def canvas(name, sorting, children):
    return obj(name, [rect(), {"type": "Canvas", "overrideSorting": True, "sortingOrder": sorting}], children)


def scene_context(installers):
    return obj("SceneContext", [{"type": "SceneContext"}] + installers)


def write(path, doc):
    with open(os.path.join(ROOT, path), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def notifications(root):
    note = obj("Notification", [rect((0.5, 1), (0.5, 1), (0, -40), (900, 200), (0.5, 1)),
                                {"type": "Image", "color": "#333333E6", "cornerRadius": 24, "raycastTarget": False}],
               [obj("Title", [rect((0, 0.6), (1, 1), (0, 0), (-40, 0)), label("", 36)]),
                obj("Message", [rect((0, 0), (1, 0.7), (0, 0), (-40, -20)), label("", 32)])], active=False)
    return obj("Notifications", [rect(), {"type": "UiNotificationQueue"}], [note])


def levels():
    root = "TemplateLevels"
    cell = obj("LevelCellView", [
        rect((0, 1), (1, 1), (0, 0), (0, 100), (0.5, 1)),
        {"type": "Image", "color": "#F1E3C6", "cornerRadius": 16},
        {"type": "Button", "onClick": [call("LevelCellView", "OnCellViewClick")]},
        {"type": "UiScrollCell", "cellIdentifier": "LevelCellView"},
        {"type": "LevelCellView", "text": "LevelCellView/Text", "cellIdentifier": "LevelCellView"}],
        [text_child("", 40, color="#3B2A1A")])
    write("templates/Template/LevelCellView.json", cell)
    c = root + "/Canvas"
    doc = {"objects": [
        scene_context([{"type": "DIControllerInstaller", "pooledByTypeController": root + "/Controllers"}]),
        obj(root, [], [
            obj("Controllers", [{"type": "PooledByTypeController",
                                 "Pools": [{"Type": "LevelCellView", "Pool": root + "/Controllers/LevelCells"}]}],
                [obj("LevelCells", [{"type": "GenericPooledController"},
                                    {"type": "Pools.ObjectPool", "initialElements": 0,
                                     "pooledParent": root + "/Controllers/LevelCells",
                                     "objectTemplate": {"template": "Template/LevelCellView"}}])]),
            obj("GameTemplateMenu", [{"type": "GameTemplateMenu"}]),
            obj("Notifier", [{"type": "UINotificationController"},
                             {"type": "UiGameEventListener",
                              "onGameEvent": [call(root + "/Notifier", "OnGameEvent")]}]),
            obj("SetUp", [{"type": "StartCalls", "onStart": [call(c + "/LevelMenu", "Initialize"),
                                                             call(c + "/MainMenu", "Initialize")]}]),
            canvas("Canvas", 40, [
                obj("LevelMenu", [rect((0, 0), (0.5, 1), (0, 0), (0, -200)), {"type": "Image", "color": "#FFF8E7"},
                                  {"type": "UiElement"},
                                  {"type": "LevelMenu", "scroller": c + "/LevelMenu/Levels"}],
                    [obj("Levels", [rect(size=(-20, -20)), {"type": "Image", "color": "#00000000"},
                                    {"type": "RectMask"},
                                    {"type": "UiScrollList", "spacing": 8, "paddingTop": 8, "paddingBottom": 8}])]),
                obj("MainMenu", [rect((0.5, 0), (1, 1), (0, 0), (0, 0)), {"type": "UiElement"},
                                 {"type": "ui.MainMenu"}], [
                    button("VideoButton", "Video", [call(c + "/MainMenu", "OnVideoAdsButtonClick")], (0, 200)),
                    button("SalesButton", "Sales", [call(c + "/MainMenu", "OnSalesButtonClicked")], (0, 60)),
                    button("NotificationButton", "Notify", [], (0, -80),
                           extra=[]),
                ]),
                obj("SettingsMenu", [rect(), {"type": "UiElement", "startHidden": True}, {"type": "SettingsMenu"}],
                    active=True),
                notifications(root),
            ]),
        ]),
    ]}
    # The notification button sends the UI game event the notifier turns into a notification.
    doc["objects"][1]["children"][4]["children"][1]["children"][2]["components"][2]["gameEvents"] = ["Notification"]
    write("scenes/TemplateLevels.json", doc)


def city_building():
    root = "TemplateCityBuilding"
    c = root + "/Canvas/CityBuildingMenu"
    menu_calls = ["OnCreateButtonClick", "OnCreateInstantlyButtonClick", "OnBuildButtonClick",
                  "OnBuildInstantlyButtonClick", "OnCancelButtonClick", "OnFinishBuildInstantlyButtonClick",
                  "OnBoostProductionButtonClick", "OnCollectResourcesButtonClick"]
    captions = ["Create", "Create now", "Build", "Build now", "Cancel", "Finish now", "Boost", "Collect"]
    buttons = []
    for i, (m, cap) in enumerate(zip(menu_calls, captions)):
        x = -240 + (i % 2) * 480
        y = 420 - (i // 2) * 120
        buttons.append(button(m.replace("On", "", 1).replace("Click", ""), cap, [call(c, m)], (x, y),
                              size=(440, 100)))
    cell = obj("BuildingCell", [rect((0, 1), (1, 1), (0, 0), (0, 200), (0.5, 1)),
                                {"type": "Image", "color": "#F1E3C6", "cornerRadius": 16},
                                {"type": "Button", "onClick": [call(c + "/Templates/BuildingCell", "OnCellViewClick")]},
                                {"type": "BuildingCellView", "cellIdentifier": "BuildingCell",
                                 "text": c + "/Templates/BuildingCell/Text"}],
               [text_child("", 40, color="#3B2A1A")], active=False)
    doc = {"objects": [
        scene_context([]),
        obj(root, [], [
            obj("SetUp", [{"type": "StartCalls", "onStart": [call(c, "Initialize")]}]),
            canvas("Canvas", 40, [
                obj("CityBuildingMenu", [rect(), {"type": "Image", "color": "#FFF8E7"}, {"type": "UiElement"},
                                         {"type": "CityBuildingMenu", "buildingsScroller": c + "/Buildings",
                                          "cellTemplate": c + "/Templates/BuildingCell",
                                          "templateIdDropdown": c + "/TemplateId",
                                          "timeLeftLabel": c + "/TimeLeft", "statsLabel": c + "/Stats",
                                          "resultLabel": c + "/Result", "resourcesLabel": c + "/Resources"}], [
                    line("Resources", (0, -40)),
                    line("Stats", (0, -120)),
                    line("TimeLeft", (0, -200)),
                    line("Result", (0, -280)),
                    obj("TemplateId", [rect((0.5, 0.5), (0.5, 0.5), (0, 560), (920, 100)),
                                       {"type": "Image", "color": "#8E5B2E", "cornerRadius": 20},
                                       {"type": "Dropdown", "captionText": c + "/TemplateId/Text"}],
                        [text_child("", 36)]),
                ] + buttons + [
                    obj("Buildings", [rect((0, 0), (1, 0.35), (0, 20), (-40, -40)),
                                      {"type": "Image", "color": "#00000010"}, {"type": "RectMask"},
                                      {"type": "UiScrollList", "spacing": 8}]),
                    obj("Templates", [], [cell], active=False),
                ]),
            ]),
        ]),
    ]}
    write("scenes/TemplateCityBuilding.json", doc)


def inventory():
    root = "TemplateInventory"
    c = root + "/Canvas/InventoryMenu"

    def slot(name, grid, pos):
        return obj(name, [rect((0, 1), (0, 1), pos, (140, 140), (0, 1)),
                          {"type": "Image", "color": "#D7C4A0", "cornerRadius": 12},
                          {"type": "InventorySlotWidget"}])

    def grid(name, columns, count, y):
        path = c + "/" + name
        slots = [slot("Slot%d" % i, path, (20 + (i % columns) * 160, -20 - (i // columns) * 160))
                 for i in range(count)]
        item = obj("Item", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (120, 120)),
                            {"type": "Image", "color": "#2E86DE", "cornerRadius": 12},
                            {"type": "CanvasGroup"},
                            {"type": "InventoryItemWidget", "icon": path + "/Templates/Item",
                             "quantityLabel": path + "/Templates/Item/Quantity"}],
                   [obj("Quantity", [rect((0, 0), (1, 0.4), (0, 0), (-10, 0)), label("", 30)])], active=False)
        template_slot = obj("Slot", [rect((0, 1), (0, 1), (0, 0), (140, 140), (0, 1)),
                                     {"type": "Image", "color": "#D7C4A0", "cornerRadius": 12},
                                     {"type": "InventorySlotWidget"}])
        return obj(name, [rect((0, 1), (1, 1), (0, y), (-40, 520), (0.5, 1)),
                          {"type": "InventoryWidget", "draggingItemTransform": c + "/Dragging",
                           "slotsContainer": path + "/Slots", "slotTemplate": path + "/Templates/Slot",
                           "itemTemplate": path + "/Templates/Item", "itemInfoWidget": c + "/ItemInfo"}],
                   [obj("Slots", [rect()], slots), obj("Templates", [], [template_slot, item], active=False)])

    info = obj("ItemInfo", [rect((0.5, 0), (0.5, 0), (0, 320), (1000, 300), (0.5, 0)),
                            {"type": "Image", "color": "#333333E6", "cornerRadius": 24, "raycastTarget": False},
                            {"type": "ItemInfoWidget", "nameLabel": c + "/ItemInfo/Name",
                             "typeLabel": c + "/ItemInfo/Type", "categoriesLabel": c + "/ItemInfo/Categories",
                             "descriptionLabel": c + "/ItemInfo/Description"}],
               [obj(n, [rect((0, 1), (1, 1), (0, -20 - i * 65), (-40, 60), (0.5, 1)), label("", 32, align="MiddleLeft")])
                for i, n in enumerate(["Name", "Type", "Categories", "Description"])], active=False)
    doc = {"objects": [
        scene_context([]),
        obj(root, [], [
            obj("SetUp", [{"type": "StartCalls", "onStart": [call(c, "Initialize")]}]),
            canvas("Canvas", 40, [
                obj("InventoryMenu", [rect(), {"type": "Image", "color": "#FFF8E7"}, {"type": "UiElement"},
                                      {"type": "InventoryMenu", "inventoryWidget": c + "/Base",
                                       "equipmentWidget": c + "/Equipment"}], [
                    grid("Base", 6, 8, -40),
                    grid("Equipment", 6, 4, -620),
                    obj("Remove", [rect((0.5, 0), (0.5, 0), (0, 40), (600, 200), (0.5, 0)),
                                   {"type": "Image", "color": "#E53935", "cornerRadius": 24},
                                   {"type": "RemoveItemSlotWidget"}], [text_child("Drop here to remove", 36)]),
                    info,
                    obj("Dragging", [rect()]),
                ]),
            ]),
        ]),
    ]}
    write("scenes/TemplateInventory.json", doc)


levels()
city_building()
inventory()
