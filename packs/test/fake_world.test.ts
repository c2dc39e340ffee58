/**
 * The fake world's own rules, which the pack tests rely on: when events
 * reach scripts and what they may do there, the hurt immunity, stacks as
 * values, the execution modes and the "unsupported" answer, all taken from
 * the typings.
 */
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import type { FakeGame } from "./fake/game.js";
import { unwrap, UnsupportedError } from "./fake/surface.js";
import { memberRules, serverTypings } from "./fake/typings.js";
import { SHIELD } from "./vanilla.js";
import { openWorld } from "./world.js";

/** The world and system objects as a pack sees them. */
function api(game: FakeGame): { world: any; system: any } {
  return { world: game.worldApi, system: game.systemApi };
}

async function bareWorld() {
  const game = await openWorld([]);
  const mob = game.spawnMob("minecraft:zombie", { x: 0, y: 0, z: 2 });
  return { game, mob, ...api(game) };
}

test("a before-event runs at once and may change the damage; the after-event comes when the tick ends", async () => {
  const { game, mob, world, system } = await bareWorld();
  const seen: string[] = [];
  world.beforeEvents.entityHurt.subscribe((event: any) => {
    seen.push(`before ${event.damage} at ${system.currentTick}`);
    event.damage = 3;
  });
  world.afterEvents.entityHurt.subscribe((event: any) => seen.push(`after ${event.damage} at ${system.currentTick}`));
  const tick = game.tick;
  assert.equal(mob.applyDamage(5, { cause: "entityAttack" }), true);
  assert.deepEqual(seen, [`before 5 at ${tick}`]);
  assert.equal(mob.health, 17);
  game.step();
  assert.deepEqual(seen, [`before 5 at ${tick}`, `after 3 at ${tick}`]);
  assert.deepEqual(game.errors, []);
});

test("a mob hurt in the last 10 ticks takes only what exceeds that hurt", async () => {
  const cases: [number, number, number, number][] = [
    // first damage, second damage, ticks between, what the second deals
    [4, 3, 5, 0],
    [4, 4, 9, 0],
    [4, 6, 5, 2],
    [4, 3, 10, 3],
  ];
  for (const [first, second, apart, dealt] of cases) {
    const { game, mob } = await bareWorld();
    mob.applyDamage(first, { cause: "entityAttack" });
    game.step(apart);
    assert.equal(mob.applyDamage(second, { cause: "entityAttack" }), dealt > 0, `${first} then ${second}`);
    assert.equal(mob.health, 20 - first - dealt, `${first} then ${second}, ${apart} ticks apart`);
  }
});

test("before-event callbacks may not change the world; they schedule the change", async () => {
  const { game, mob, world, system } = await bareWorld();
  const other = game.spawnMob("minecraft:zombie", { x: 1, y: 0, z: 2 });
  world.beforeEvents.entityHurt.subscribe((event: any) => {
    if (event.hurtEntity.id !== mob.id) return;
    system.run(() => other.api.applyDamage(2, { cause: "entityAttack" }));
    other.api.applyDamage(1, { cause: "entityAttack" });
  });
  mob.applyDamage(5, { cause: "entityAttack" });
  assert.equal(game.errors.length, 1);
  assert.match(String(game.errors[0]?.error), /does not have required privileges \(restricted-execution mode\)/);
  assert.equal(other.health, 20);
  game.step();
  assert.equal(other.health, 18, "the scheduled change runs next tick");
});

test("scripts load in early execution: they subscribe but read no world", async () => {
  const folder = mkdtempSync(join(tmpdir(), "fake-world-"));
  try {
    const script = join(folder, "main.js");
    writeFileSync(script, 'import { world } from "@minecraft/server";\nworld.afterEvents.entityHurt.subscribe(() => {});\n' +
      "world.getAllPlayers();\n");
    const game = await openWorld([]);
    await assert.rejects(game.loadScript(pathToFileURL(script).href), /early-execution mode/);
    assert.equal(game.after.entityHurt.subscriberCount, 1, "subscribing works in early execution");
  } finally {
    rmSync(folder, { recursive: true });
  }
});

test("what the typings have and the fake lacks is unsupported; read-only stays read-only", async () => {
  const { game, mob, world } = await bareWorld();
  const entity = mob.api as any;
  assert.throws(() => entity.getVelocity(), UnsupportedError);
  assert.throws(() => world.afterEvents.blockExplode, UnsupportedError);
  assert.throws(() => entity.getComponent("minecraft:movement"), UnsupportedError);
  assert.throws(() => world.afterEvents.entityHurt.subscribe(() => {}, { entities: [entity] }), UnsupportedError);
  assert.equal(entity.getComponent("minecraft:tameable"), undefined, "a component the mob does not have");
  assert.throws(() => {
    entity.id = "other";
  }, TypeError);
  assert.equal(entity.notInTheApi, undefined);
  assert.deepEqual(game.errors, []);
});

test("equipment hands out copies: a change counts once it is set back", async () => {
  const game = await openWorld([]);
  const player = game.spawnPlayer("Alex", { x: 0, y: 0, z: 0 });
  game.equip(player, "Offhand", SHIELD);
  const equipment = (player.api as any).getComponent("minecraft:equippable");
  const shield = equipment.getEquipment("Offhand");
  shield.getComponent("minecraft:durability").damage = 30;
  assert.equal(player.equipment?.get("Offhand")?.durabilityDamage, 0);
  equipment.setEquipment("Offhand", shield);
  assert.equal(unwrap(equipment.getEquipment("Offhand")).durabilityDamage, 30);
});

test("the typings give the rules and the enums", () => {
  const typings = serverTypings();
  const cases: [string, string, boolean, boolean][] = [
    // class, member, restricted, early
    ["Entity", "applyDamage", true, false],
    ["Entity", "getComponent", false, false],
    ["Player", "addTag", true, false],
    ["EntityHurtBeforeEventSignal", "subscribe", true, true],
    ["World", "afterEvents", false, true],
    ["System", "run", false, true],
  ];
  for (const [className, member, restricted, early] of cases) {
    const rules = memberRules(typings, className, member);
    assert.equal(rules?.restricted, restricted, `${className}.${member} restricted`);
    assert.equal(rules?.early, early, `${className}.${member} early`);
  }
  assert.equal(typings.enums.get("EntityDamageCause")?.get("entityAttack"), "entityAttack");
  assert.equal(typings.enums.get("EquipmentSlot")?.get("Offhand"), "Offhand");
  assert.equal(memberRules(typings, "Player", "noSuchMember"), undefined);
});
