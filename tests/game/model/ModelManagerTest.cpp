/*
 * Checks that a manager keeps its ordered list and its id lookup in step while models are added,
 * removed and cleared.
 */
#include "game/model/ModelManager.h"

#include <gtest/gtest.h>

#include "ExpectMisuse.h"

namespace {

struct Model {
    int key;
    int id() const { return key; }
};

}  // namespace

TEST(ModelManagerTest, ModelsAreKeptInOrderAndFoundById) {
    quorvanta::ModelManager<Model> manager;
    // The ids are out of order so that sorting by id would show up as a wrong first model.
    for (int id : {3, 1, 2}) manager.AddModel(std::make_shared<Model>(Model{id}));
    EXPECT_EQ(manager.models[0]->id(), 3);
    EXPECT_EQ(manager.GetModel(1)->id(), 1);
    EXPECT_TRUE(manager.HasModel(2));
    EXPECT_EQ(manager.GetModel(7), nullptr);
    manager.RemoveModel(1);
    // Removing an id that was not added changes nothing.
    manager.RemoveModel(9);
    EXPECT_EQ(manager.models.size(), 2u);
    EXPECT_FALSE(manager.HasModel(1));
    EXPECT_MISUSE(manager.AddModel(std::make_shared<Model>(Model{3})), "a model with the id 3 is already added");
    // The refused duplicate must not reach the list.
    EXPECT_EQ(manager.models.size(), 2u);
    manager.Clear();
    EXPECT_TRUE(manager.models.empty() && manager.modelFromId.empty());
}
