/**
 * A busy fake world for the load test and the benchmark: players fighting
 * among mobs with every weapon of both packs, a vanilla sword and bare
 * hands, in a small arena. Each tick each player may attack, miss, use the
 * held item, change item, turn, step, jump or raise a shield; mobs that die
 * come back, so that the arena always holds the same number. The same seed
 * gives the same fight.
 */
import type { Entity, Player, Vector3 } from "./fake/entities.js";
import type { FakeGame } from "./fake/game.js";
import { IRON_SWORD, SHIELD } from "./vanilla.js";

/** The items the fighters switch between; undefined is a bare hand. */
const LOADOUT: (string | undefined)[] = [
  "quellmar:battle_axe",
  "quellmar:dagger",
  "quellmar:long_sword",
  "quellmar:spear",
  "quellmar:war_hammer",
  IRON_SWORD,
  undefined,
];

const ARENA = 12;

/** A small deterministic random source (mulberry32). */
function randomSource(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

export interface BusyWorld {
  players: Player[];
  mobs: Entity[];
  /** Runs the fight for some ticks. */
  run(ticks: number): void;
}

/** Sets up the fight in `game`; `withWeapons` is false in a world without the weapons pack's items. */
export function busyWorld(game: FakeGame, players: number, mobs: number, seed: number, withWeapons = true): BusyWorld {
  const random = randomSource(seed);
  const spot = (): Vector3 => ({ x: (random() - 0.5) * ARENA, y: 0, z: (random() - 0.5) * ARENA });
  const loadout = withWeapons ? LOADOUT : LOADOUT.filter((item) => item === undefined || item.startsWith("minecraft:"));
  const world: BusyWorld = { players: [], mobs: [], run };

  function spawnMob(): Entity {
    const roll = random();
    if (roll < 0.15) {
      const owner = world.players[Math.floor(random() * world.players.length)]?.id;
      // Tamed dogs report is_tamed; the rest are wild or tameable pets of a fighter.
      const pet = roll < 0.08 ? { isTamed: true } : { tameable: { owner: roll < 0.11 ? owner : undefined } };
      return game.spawnMob("minecraft:wolf", spot(), { height: 0.85, ...pet });
    }
    return game.spawnMob("minecraft:zombie", spot(), { families: ["zombie", "undead", "monster", "mob"] });
  }

  for (let i = 0; i < players; i++) {
    const player = game.spawnPlayer(`Fighter${i}`, spot());
    game.equip(player, "Mainhand", loadout[i % loadout.length]);
    game.equip(player, "Offhand", SHIELD);
    world.players.push(player);
  }
  for (let i = 0; i < mobs; i++) world.mobs.push(spawnMob());

  function act(player: Player): void {
    const roll = random();
    if (roll < 0.2) game.attack(player);
    else if (roll < 0.25) game.swing(player);
    else if (roll < 0.28) game.use(player);
    else if (roll < 0.31) game.equip(player, "Mainhand", loadout[Math.floor(random() * loadout.length)]);
    else if (roll < 0.5) {
      const yaw = random() * Math.PI * 2;
      player.view = { x: Math.sin(yaw), y: -0.1, z: Math.cos(yaw) };
    } else if (roll < 0.6) player.position = spot();
    if (random() < 0.05) player.sneaking = !player.sneaking;
    const airborne = random() < 0.1;
    player.onGround = !airborne;
    player.falling = airborne;
  }

  function run(ticks: number): void {
    for (let tick = 0; tick < ticks; tick++) {
      for (const player of world.players) act(player);
      game.step();
      world.mobs = world.mobs.map((mob) => (mob.removed ? spawnMob() : mob));
    }
  }

  return world;
}
