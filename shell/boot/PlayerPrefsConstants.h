/*
 * Names under which preferences are stored; after changing a text, values saved under the old one
 * are no longer read.
 */
#pragma once
// The shell's preference keys that several screens share.
struct PlayerPrefsConstants {
    // IntroScript counts launches under the same text in its own constant, so the two must stay
    // equal.
    static constexpr const char* _launchCountPref = "LAUNCH_COUNT";
    static constexpr const char* _onPlaySound = "_onPlaySound";
    static constexpr const char* _albumIdKey = "CurrAlbum";
    static constexpr const char* _openPagesCount = "OpenPagesCount";
    static constexpr const char* _freeColInd = "FREE_COL_IND";
    static constexpr const char* _lang = "LANG";
    static constexpr const char* ALB = "ALB";
    static constexpr const char* PIC = "PIC";
};
