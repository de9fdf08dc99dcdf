/*
 * Holds the sound names as compile-time string constants, so that a mistyped name fails to compile
 * instead of failing at a lookup. One macro makes each constant from a single word and is
 * undefined again at the end, which keeps it out of the files that include this one.
 */
#pragma once
// The colouring studio's interface sounds; each value equals its name.
struct SoundName {
// The # operator turns the argument into text, so popup becomes a constant popup with the value
// "popup". Renaming a constant therefore changes its string too, and whatever is looked up by that
// string must change with it. The constants are plain pointers: compare their text, not the
// pointers with ==.
#define ZELQ_SOUND_NAME(n) static constexpr const char* n = #n
    ZELQ_SOUND_NAME(popup);
    ZELQ_SOUND_NAME(buttonpressed);
    ZELQ_SOUND_NAME(votepanelopen);
    ZELQ_SOUND_NAME(settingopen);

    ZELQ_SOUND_NAME(noactions1);
    ZELQ_SOUND_NAME(noactions2);
    ZELQ_SOUND_NAME(mainscreenopen);

    ZELQ_SOUND_NAME(finishedperfect);
    ZELQ_SOUND_NAME(newtoolpicked);
    ZELQ_SOUND_NAME(undosound);

    ZELQ_SOUND_NAME(paintingprocess);
    ZELQ_SOUND_NAME(album);
    ZELQ_SOUND_NAME(album1);
    ZELQ_SOUND_NAME(album2);

    ZELQ_SOUND_NAME(album3);
    ZELQ_SOUND_NAME(album4);
    ZELQ_SOUND_NAME(album5);
    ZELQ_SOUND_NAME(onplaybutton);

    ZELQ_SOUND_NAME(onplaybuttonrandom);
    ZELQ_SOUND_NAME(galleryopen);
    // The spelling is part of the value: this constant yields "mainmenue", and correcting the
    // identifier would change the string.
    ZELQ_SOUND_NAME(mainmenue);
    ZELQ_SOUND_NAME(ads);

    ZELQ_SOUND_NAME(homebutton);
    ZELQ_SOUND_NAME(onstartdrawing);
    ZELQ_SOUND_NAME(toolbrush);
    ZELQ_SOUND_NAME(toolpencil);

    ZELQ_SOUND_NAME(toolink);
    ZELQ_SOUND_NAME(toolbucket);
    ZELQ_SOUND_NAME(tooleraser);
    ZELQ_SOUND_NAME(toolmagic);

    ZELQ_SOUND_NAME(toolrnd);
    ZELQ_SOUND_NAME(toolrndbrush);
    ZELQ_SOUND_NAME(clearpicture);
    ZELQ_SOUND_NAME(shareopen);

    ZELQ_SOUND_NAME(congratzpanel);
    ZELQ_SOUND_NAME(colorsound);
    ZELQ_SOUND_NAME(colorsound0);

    ZELQ_SOUND_NAME(colorsound1);
    ZELQ_SOUND_NAME(colorsound2);
    ZELQ_SOUND_NAME(colorsound3);

    ZELQ_SOUND_NAME(colorsound4);
    ZELQ_SOUND_NAME(colorsound5);
    ZELQ_SOUND_NAME(colorsound6);

    ZELQ_SOUND_NAME(colorsound7);
    ZELQ_SOUND_NAME(colorsound8);
    ZELQ_SOUND_NAME(colorsound9);

    ZELQ_SOUND_NAME(colorsound10);
    // A name with two numbers is one constant with one string; there is no separate colorsound11
    // or colorsound12.
    ZELQ_SOUND_NAME(colorsound11_12);
    ZELQ_SOUND_NAME(colorsound13_16);

    ZELQ_SOUND_NAME(colorsound14_21);
    ZELQ_SOUND_NAME(colorsound15_23);
    // The numbering has gaps, with no constant for 18, 19 or 22, so a name built by counting may
    // match nothing here.
    ZELQ_SOUND_NAME(colorsound17);

    ZELQ_SOUND_NAME(colorsound20_24);
    ZELQ_SOUND_NAME(colorsound25);
    ZELQ_SOUND_NAME(colorsound26);

    ZELQ_SOUND_NAME(colorsound27);
    ZELQ_SOUND_NAME(colorsound28);
    ZELQ_SOUND_NAME(colorsound29);

    ZELQ_SOUND_NAME(colorsound30_34);
    ZELQ_SOUND_NAME(colorsound31_35);
    ZELQ_SOUND_NAME(colorsound32);

    ZELQ_SOUND_NAME(colorsound33);
    ZELQ_SOUND_NAME(colorsound36_40);
    ZELQ_SOUND_NAME(colorsound37_42);

    ZELQ_SOUND_NAME(colorsound38);
    ZELQ_SOUND_NAME(colorsound39);
    ZELQ_SOUND_NAME(colorsound41);

    // This is a different string from colorsound37_42 above, although both contain 42.
    ZELQ_SOUND_NAME(colorsound42);
    ZELQ_SOUND_NAME(colorsound43);
    ZELQ_SOUND_NAME(colorrandom);

#undef ZELQ_SOUND_NAME
};
