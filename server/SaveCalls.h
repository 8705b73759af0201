#pragma once
// The server copies of a player's saves: "/User/SaveData" stores the text of
// one slot ("Save" or "EventSave") for the session's account, "/User/LoadData"
// hands it back. Both refuse a call whose session is unknown.
namespace localserver {

class CallRouter;
class Database;

void RegisterSaveCalls(CallRouter& router, Database& database);

}  // namespace localserver
