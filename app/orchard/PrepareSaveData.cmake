# Makes a fresh data folder whose local save is the given save file, as a
# device would hold it before its first registration. Called by CTest with
# DATA_DIR and SAVE.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR}/Save)
file(COPY_FILE ${SAVE} ${DATA_DIR}/Save/Save.bytes)
