/**
 * Names the weapons' script shares with the packs' definitions and the
 * game: the war hammer's cooldown category (its item definition), the slam
 * particle (the resource pack) and the game's own effects the weapons use.
 * Kept apart so that a test can hold them against the definitions.
 */

/** Cooldown category of the war hammer's item definition. */
export const SLAM_COOLDOWN = "quellmar_war_hammer";
/** The slam's ring of dust, defined by the resource pack. */
export const SLAM_PARTICLE = "quellmar:hammer_slam";
export const SLAM_SOUND = "mace.heavy_smash_ground";
export const BACKSTAB_PARTICLE = "minecraft:critical_hit_emitter";
export const SPEAR_HIT_SOUND = "item.spear.attack_hit";
export const SHIELD_BREAK_SOUND = "random.break";
