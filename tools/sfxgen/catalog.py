"""Every clip of the game: its name (as the game asks for it), its folder under
assets/Sounds, whether it is played looping, and the recipe that makes it."""
import collections

import effects
import music

Clip = collections.namedtuple("Clip", "name group loop recipe")

CLIPS = [
    # played when the game board starts
    Clip("ANIMAL_Bird_Singing_Spring_mono", "SE", False, effects.bird_song),
    # a piece is placed on the board (snow twice as likely as gravel)
    Clip("FOOTSTEP_Trainers_Snow_Compact_Walk_Fast_RR6_mono", "SE", False, effects.footstep_snow),
    Clip("FOOTSTEP_Trainers_Gravel_Compact_Run_RR7_mono", "SE", False, effects.footstep_gravel),
    # a chip is erased
    Clip("POP_Mouth_Darker_mono", "SE", False, effects.mouth_pop_darker),
    Clip("POP_Mouth_mono", "SE", False, effects.mouth_pop),
    # a cat dives out of the board: five different cats
    Clip("cat", "SE", False, effects.cat),
    Clip("cat2", "SE", False, effects.cat2),
    Clip("cat3", "SE", False, effects.cat3),
    Clip("cat4", "SE", False, effects.cat4),
    Clip("cat5", "SE", False, effects.cat5),
    # a cat flies toward its chip
    Clip("FIREWORKS_Rocket_Explode_Sparkle_mono", "SE", False, effects.rocket_sparkle),
    Clip("FIREWORKS_Rocket_Launch_Long_RR5_mono", "SE", False, effects.rocket_launch),
    # a cat settles into its chip
    Clip("DOOR_Entrance_Wood_Close_stereo", "SE", False, effects.door_wood_close),
    # button presses
    Clip("GOLF_Swing_Iron_Rough_Hit_Ball_Hard_mono", "SE", False, effects.golf_iron),
    Clip("GOLF_Swing_Wood_Peg_Hit_Ball_mono", "SE", False, effects.golf_wood),
    # the exchange item is used
    Clip("EXPLOSION_Medium_High_End_Debris_Tail_stereo", "SE", False, effects.explosion_tail),
    # the game is over
    Clip("IMPACT_Brick_vs_Brick_RR4_mono", "SE", False, effects.brick_impact),
    # the game clear screen opens
    Clip("LIGHT_Button_Fluorescent_01_On_mono", "SE", False, effects.light_fluorescent_on),
    # the best score screen; the new-cat popup presents the cat
    Clip("AUDIENCE_Clapping_Hall_01_Crop1_stereo", "SE", False, effects.clapping_hall),
    # an item granted after a rewarded video
    Clip("get_present", "SE", False, effects.get_present),
    # a new cat is unlocked
    Clip("bell", "SE", False, effects.bell),
    # the new-cat popup pops the cat in
    Clip("BALLOON_Pop_Deep_01_mono", "SE", False, effects.balloon_pop),
    # looping while it rains
    Clip("hearing_rain4", "SE", True, effects.rain_loop),
    # the game's music, looping through every scene
    Clip("game_bgm", "BGM", True, music.game_bgm),
]

# Target levels (dBFS): effects by their peak, music by its average (RMS) level.
SE_PEAK_DB = -6.0
BGM_RMS_DB = -18.0
BGM_PEAK_LIMIT_DB = -3.0


def path_of(clip):
    ext = "ogg" if clip.group == "BGM" else "wav"
    return "%s/%s.%s" % (clip.group, clip.name, ext)
