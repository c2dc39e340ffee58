/**
 * The two combat add-ons in one world: the weapons pack (combat3d_bp) and
 * the computer-edition combat pack (java_combat_bp), each alone and both in
 * either load order. Every mechanic is checked by what happens to the mobs
 * and players of a fake world: the damage each victim takes, the hurts per
 * swing, cooldowns and the titles that draw the charge bar.
 */
import { test } from "node:test";
import assert from "node:assert/strict";
import type { Entity, Player, Vector3 } from "./fake/entities.js";
import type { FakeGame } from "./fake/game.js";
import { IRON_SWORD, IRON_SWORD_DAMAGE, SHIELD, SHIELD_DURABILITY } from "./vanilla.js";
import { JAVA_COMBAT, openWorld, WEAPONS } from "./world.js";

type Setup = [string, string[]];
const BOTH: Setup[] = [
  ["combat, then weapons", [JAVA_COMBAT, WEAPONS]],
  ["weapons, then combat", [WEAPONS, JAVA_COMBAT]],
];
const WEAPONS_ON: Setup[] = [["weapons alone", [WEAPONS]], ...BOTH];
const COMBAT_ON: Setup[] = [["combat alone", [JAVA_COMBAT]], ...BOTH];

const BATTLE_AXE = "quellmar:battle_axe";
const DAGGER = "quellmar:dagger";
const LONG_SWORD = "quellmar:long_sword";
const SPEAR = "quellmar:spear";
const WAR_HAMMER = "quellmar:war_hammer";

const ORIGIN = { x: 0, y: 0, z: 0 };
const NORTH = { x: 0, y: 0, z: 1 };
const SOUTH = { x: 0, y: 0, z: -1 };
/** Ticks after which every weapon is fully charged and every hurt immunity over. */
const SETTLE = 60;

function near(actual: number | undefined, expected: number, what: string): void {
  assert.ok(actual !== undefined && Math.abs(actual - expected) < 1e-9, `${what}: ${actual} is not ${expected}`);
}

/** The computer edition's charge of a hit `ticks` after the last swing, and the damage it leaves of `full`. */
function charged(full: number, attackSpeed: number, ticks: number): number {
  const charge = Math.min(1, ((ticks + 0.5) * attackSpeed) / 20);
  return full * (0.2 + 0.8 * charge * charge);
}

/** A world with the packs, a player at the origin looking north holding `item`, settled. */
async function arena(packs: string[], item: string | undefined): Promise<{ game: FakeGame; player: Player }> {
  const game = await openWorld(packs);
  const player = game.spawnPlayer("Alex", ORIGIN, NORTH);
  game.equip(player, "Mainhand", item);
  game.step(SETTLE);
  return { game, player };
}

function zombie(game: FakeGame, at: Vector3, facing: Vector3 = SOUTH): Entity {
  return game.spawnMob("minecraft:zombie", at, { families: ["zombie", "undead", "monster", "mob"], view: facing });
}

function hurtsOf(game: FakeGame, mob: Entity, fromTick: number): number[] {
  return game.damageBy(mob, fromTick).hurts;
}

function noErrors(game: FakeGame): void {
  assert.deepEqual(
    game.errors.map((e) => `${e.what}: ${String(e.error)}`),
    [],
    "no handler error",
  );
}

test("the hammer's slam deals its own damage to each mob once and spares pets", async () => {
  for (const [label, packs] of WEAPONS_ON) {
    const { game, player } = await arena(packs, WAR_HAMMER);
    const mobs: [Vector3, number][] = [
      [{ x: 0, y: 0, z: 0.75 }, 8 - (4 * 0.75) / 3],
      [{ x: 1.5, y: 0, z: 0 }, 6],
      [{ x: 0, y: 0, z: -2.25 }, 5],
      [{ x: -3.5, y: 0, z: 0 }, 0],
    ];
    const spawned = mobs.map(([at]) => zombie(game, at));
    const wolf = (at: Vector3, options: object) => game.spawnMob("minecraft:wolf", at, { height: 0.85, ...options });
    const ownDog = wolf({ x: 1, y: 0, z: 1 }, { isTamed: true });
    const ownByOwner = wolf({ x: -1, y: 0, z: 1 }, { tameable: { owner: player.id } });
    const strayWolf = wolf({ x: -1, y: 0, z: -1 }, { tameable: { owner: undefined } });
    const othersWolf = wolf({ x: 1, y: 0, z: -1 }, { tameable: { owner: "-99" } });
    const start = game.tick;
    assert.ok(game.use(player), label);
    game.step(20);
    mobs.forEach(([, damage], i) => {
      const hurts = hurtsOf(game, spawned[i] as Entity, start);
      if (damage === 0) assert.deepEqual(hurts, [], `${label}: mob outside the slam`);
      else {
        assert.equal(hurts.length, 1, `${label}: mob ${i} is hurt once`);
        near(hurts[0], damage, `${label}: mob ${i}`);
      }
    });
    assert.deepEqual(hurtsOf(game, ownDog, start), [], `${label}: the player's own tamed dog`);
    assert.deepEqual(hurtsOf(game, ownByOwner, start), [], `${label}: the player's tameable pet`);
    near(hurtsOf(game, strayWolf, start)[0], 8 - (4 * Math.SQRT2) / 3, `${label}: a wild wolf`);
    near(hurtsOf(game, othersWolf, start)[0], 8 - (4 * Math.SQRT2) / 3, `${label}: another player's wolf`);
    assert.deepEqual(hurtsOf(game, player, start), [], `${label}: the player`);
    noErrors(game);
  }
});

test("the slam rests three seconds, shown as the item's cooldown", async () => {
  for (const [label, packs] of WEAPONS_ON) {
    const { game, player } = await arena(packs, WAR_HAMMER);
    const mob = zombie(game, { x: 0, y: 0, z: 1.5 });
    game.use(player);
    game.step(1);
    assert.ok(player.getItemCooldown("quellmar_war_hammer") > 50, label);
    const first = game.tick;
    game.step(40);
    game.use(player);
    game.step(1);
    assert.deepEqual(hurtsOf(game, mob, first), [], `${label}: no second slam during the rest`);
    game.step(20);
    assert.ok(game.use(player), label);
    game.step(1);
    assert.equal(hurtsOf(game, mob, first).length, 1, `${label}: the next slam after the rest`);
    noErrors(game);
  }
});

test("the long sword's cleave deals half the hit to each mob of its arc once per swing", async () => {
  for (const [label, packs] of WEAPONS_ON) {
    const combatOn = packs.includes(JAVA_COMBAT);
    const { game, player } = await arena(packs, LONG_SWORD);
    const struck = zombie(game, { x: 0, y: 0, z: 2 });
    const inArc = [zombie(game, { x: 1.2, y: 0, z: 1.6 }), zombie(game, { x: -1, y: 0, z: 2 })];
    const behind = zombie(game, { x: 0, y: 0, z: -2 });
    const aside = zombie(game, { x: 2.3, y: 0, z: 0.5 });
    // Beside the struck mob but outside the arc: only the combat pack's sword sweep reaches it.
    const swept = zombie(game, { x: 1.25, y: 0, z: 0.75 });
    const start = game.tick;
    assert.deepEqual(game.attack(player), [struck], label);
    game.step(30);
    assert.deepEqual(hurtsOf(game, struck, start), [8], `${label}: the struck mob`);
    for (const mob of inArc) assert.deepEqual(hurtsOf(game, mob, start), [4], `${label}: a mob in the arc`);
    assert.deepEqual(hurtsOf(game, behind, start), [], `${label}: behind`);
    assert.deepEqual(hurtsOf(game, aside, start), [], `${label}: aside`);
    assert.deepEqual(hurtsOf(game, swept, start), combatOn ? [1] : [], `${label}: swept by the combat pack`);
    noErrors(game);
  }
});

test("only the game's melee hits cleave, not another script's damage", async () => {
  for (const [label, packs] of WEAPONS_ON) {
    const { game, player } = await arena(packs, LONG_SWORD);
    const target = zombie(game, { x: 0, y: 0, z: 2 });
    const inArc = zombie(game, { x: 1.2, y: 0, z: 1.6 });
    const start = game.tick;
    // A script of a third pack hurting the mob as the player, untagged.
    target.applyDamage(6, { cause: "entityAttack", damagingEntity: player.api });
    game.step(30);
    const dealt = hurtsOf(game, target, start)[0] ?? 0;
    assert.ok(dealt > 0, label);
    assert.ok(!hurtsOf(game, inArc, start).includes(dealt / 2), `${label}: no cleave`);
    noErrors(game);
  }
});

test("a hit is rated by the charge since the last swing that was not its own", async () => {
  type Case = [string, (game: FakeGame, player: Player, target: Entity) => void, number];
  const cases: Case[] = [
    ["hit and its swing in one tick", (game, player) => game.attack(player), SETTLE],
    [
      "its swing a tick before the hit",
      (game, player, target) => {
        game.swing(player);
        game.step(1);
        game.hit(player, target);
      },
      SETTLE,
    ],
    [
      "a miss, then a hit two ticks later",
      (game, player) => {
        game.swing(player);
        game.step(2);
        game.attack(player);
      },
      2,
    ],
    [
      "a miss, then a hit three ticks later",
      (game, player) => {
        game.swing(player);
        game.step(3);
        game.attack(player);
      },
      3,
    ],
  ];
  for (const [label, packs] of COMBAT_ON) {
    for (const [what, act, ticksSinceSwing] of cases) {
      const { game, player } = await arena(packs, IRON_SWORD);
      const target = zombie(game, { x: 0, y: 0, z: 2 });
      const start = game.tick;
      act(game, player, target);
      game.step(1);
      near(hurtsOf(game, target, start)[0], charged(IRON_SWORD_DAMAGE, 1.6, ticksSinceSwing), `${label}: ${what}`);
      noErrors(game);
    }
  }
});

test("a critical hit gets its 1.5 only above 0.9 charge", async () => {
  for (const [label, packs] of COMBAT_ON) {
    const { game, player } = await arena(packs, IRON_SWORD);
    const first = zombie(game, { x: 0, y: 0, z: 2 });
    const second = zombie(game, { x: 0.2, y: 0, z: 2.5 });
    player.onGround = false;
    player.falling = true;
    const start = game.tick;
    game.attack(player);
    game.step(5);
    game.hit(player, second);
    game.swing(player);
    game.step(1);
    near(hurtsOf(game, first, start)[0], IRON_SWORD_DAMAGE * 1.5, `${label}: full charge`);
    near(hurtsOf(game, second, start)[0], charged(IRON_SWORD_DAMAGE, 1.6, 5), `${label}: low charge`);
    noErrors(game);
  }
});

test("each new weapon charges at its own speed", async () => {
  // Attacks per second: the battle axe an iron axe's, the others by their kind.
  const weapons: [string, number, number][] = [
    [BATTLE_AXE, 9, 0.9],
    [DAGGER, 5, 2.0],
    [LONG_SWORD, 8, 1.6],
    [SPEAR, 7, 1 / 0.95],
    [WAR_HAMMER, 10, 0.6],
  ];
  const delays = [4, 8, 16];
  for (const [label, packs] of BOTH) {
    for (const [weapon, damage, speed] of weapons) {
      for (const delay of delays) {
        const { game, player } = await arena(packs, weapon);
        // Facing the player, so that the dagger strikes from the front.
        const target = zombie(game, { x: 0, y: 0, z: 2 }, SOUTH);
        game.swing(player);
        game.step(delay);
        const start = game.tick;
        game.attack(player);
        game.step(1);
        near(hurtsOf(game, target, start)[0], charged(damage, speed, delay), `${label}: ${weapon} ${delay} ticks after a swing`);
        noErrors(game);
      }
    }
  }
});

test("the charge bar fills under the crosshair and hides at full charge", async () => {
  for (const [label, packs] of COMBAT_ON) {
    const { game, player } = await arena(packs, IRON_SWORD);
    const before = player.titles.length;
    game.swing(player);
    const swingTick = game.tick;
    game.step(20);
    const sent = player.titles.slice(before).map((t) => [t.tick - swingTick, t.title]);
    // A title only when the drawn bar changes: floor(17 × ticks / 12.5) pixels, then hidden.
    const expected: [number, string][] = [];
    let last = "";
    for (let ticks = 1; ticks <= 13; ticks++) {
      const title = ticks >= 12.5 ? "jcbar:full" : `jcbar:${Math.floor((17 * ticks) / 12.5)}`;
      if (title !== last) expected.push([ticks, title]);
      last = title;
    }
    assert.deepEqual(sent, expected, label);
    noErrors(game);
  }
});

test("the dagger doubles a hit from behind", async () => {
  for (const [label, packs] of WEAPONS_ON) {
    const { game, player } = await arena(packs, DAGGER);
    const back = zombie(game, { x: 0, y: 0, z: 2 }, NORTH);
    const start = game.tick;
    game.attack(player);
    game.step(SETTLE);
    const front = zombie(game, { x: 0, y: 0, z: 2.5 }, SOUTH);
    back.position = { x: 5, y: 0, z: 5 };
    const second = game.tick;
    game.attack(player);
    game.step(1);
    assert.deepEqual(hurtsOf(game, back, start), [10], `${label}: from behind`);
    assert.deepEqual(hurtsOf(game, front, second), [5], `${label}: from the front`);
    assert.ok(game.particles.some((p) => p.id === "minecraft:critical_hit_emitter"), label);
    noErrors(game);
  }
});

test("the spear strikes every mob along its view within 5 blocks", async () => {
  for (const [label, packs] of WEAPONS_ON) {
    const { game, player } = await arena(packs, SPEAR);
    const close = zombie(game, { x: 0, y: 0, z: 1.5 });
    const far = zombie(game, { x: 0, y: 0, z: 4.5 });
    const beyond = zombie(game, { x: 0, y: 0, z: 5.8 });
    const start = game.tick;
    assert.deepEqual(game.attack(player), [close, far], label);
    game.step(1);
    assert.deepEqual(hurtsOf(game, close, start), [7], `${label}: close`);
    assert.deepEqual(hurtsOf(game, far, start), [7], `${label}: 4.5 blocks away`);
    assert.deepEqual(hurtsOf(game, beyond, start), [], `${label}: beyond reach`);
    noErrors(game);
  }
});

test("the battle axe stops a raised shield on the game's shield cooldown", async () => {
  for (const [label, packs] of WEAPONS_ON) {
    const { game, player } = await arena(packs, BATTLE_AXE);
    const guard = game.spawnPlayer("Steve", { x: 0, y: 0, z: 2 }, SOUTH);
    game.equip(guard, "Offhand", SHIELD);
    guard.sneaking = true;
    game.step(SETTLE);
    const start = game.tick;
    game.attack(player);
    game.step(1);
    assert.deepEqual(hurtsOf(game, guard, start), [], `${label}: the shield blocks the hit`);
    assert.equal(guard.getItemCooldown("minecraft:shield"), 99, `${label}: shield cooldown`);
    assert.equal(guard.equipment?.get("Offhand")?.durabilityDamage, Math.ceil(SHIELD_DURABILITY / 4), `${label}: wear`);
    game.step(30);
    const second = game.tick;
    game.attack(player);
    game.step(1);
    assert.deepEqual(hurtsOf(game, guard, second), [9], `${label}: the next hit lands`);
    game.step(80);
    const third = game.tick;
    game.attack(player);
    game.step(1);
    assert.deepEqual(hurtsOf(game, guard, third), [], `${label}: the shield is back`);
    noErrors(game);
  }
});

test("the combat pack's sword sweep reaches the mobs beside the struck one once and spares pets", async () => {
  for (const [label, packs] of COMBAT_ON) {
    const { game, player } = await arena(packs, IRON_SWORD);
    const struck = zombie(game, { x: 0, y: 0, z: 2 });
    const beside = zombie(game, { x: 1.2, y: 0, z: 2 });
    const dog = game.spawnMob("minecraft:wolf", { x: -1, y: 0, z: 2 }, { height: 0.85, isTamed: true });
    const farther = zombie(game, { x: 2.6, y: 0, z: 2 });
    const start = game.tick;
    game.attack(player);
    game.step(30);
    assert.deepEqual(hurtsOf(game, struck, start), [IRON_SWORD_DAMAGE], label);
    assert.deepEqual(hurtsOf(game, beside, start), [1], `${label}: beside`);
    assert.deepEqual(hurtsOf(game, dog, start), [], `${label}: the tamed dog`);
    assert.deepEqual(hurtsOf(game, farther, start), [], `${label}: farther`);
    assert.ok(game.particles.some((p) => p.id === "quellmar:sweep_attack"), label);
    noErrors(game);
  }
});
