// The local gateway for browser tests: started on a free loopback port with the seed's players,
// serving the web build beside its REST operations, and one operation called from the test itself.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { buildDir } from './game-page.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const gatewayProgram = process.env.PD_GATEWAY ?? path.join(root, 'build/debug/tools/gateway/pixel-detective-gateway');
const seedFile = path.join(root, 'tools/gateway/seed.json');
const seed = JSON.parse(readFileSync(seedFile, 'utf8'));
export const player = seed.players[0];
export const appUuid = seed.applications[0].uuid;

/** A gateway with an in-memory database; resolves once it listens. */
export async function startGateway() {
  assert.ok(existsSync(gatewayProgram), `${gatewayProgram} missing: build the debug preset (or set PD_GATEWAY)`);
  const program = spawn(gatewayProgram,
    ['--port', '0', '--db', ':memory:', '--seed', seedFile, '--web', path.join(buildDir, 'app')],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    program.once('exit', (code) => reject(new Error(`the gateway ended (${code}): ${out}`)));
    program.stdout.on('data', (chunk) => {
      out += chunk;
      const listening = /listening on ([\d.]+):(\d+)/.exec(out);
      if (listening) resolve(`http://${listening[1]}:${listening[2]}`);
    });
  });
  return {
    url,
    close: async () => { program.kill('SIGTERM'); },
    /** One gateway operation from the test itself; its answer record. */
    call: async (service, operation, data) => {
      const response = await fetch(`${url}/rest/${service}/amfJson`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json' },
        body: JSON.stringify({ version: 3, headers: [], bodies: [{ targetURI: operation, responseURI: '/1', data: [data] }] }),
      });
      return (await response.json()).bodies[0].data[0];
    },
  };
}
