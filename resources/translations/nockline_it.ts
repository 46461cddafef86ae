<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Veldmark Nockline FMX</source>
        <translation>Veldmark Nockline FMX</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versione %1</translation>
    </message>
    <message>
        <source> Veldmark </source>
        <translation> Veldmark </translation>
    </message>
    <message>
        <source>PocketNock for iPhone</source>
        <translation>PocketNock per iPhone</translation>
    </message>
    <message>
        <source> Keys (Setup: Keyboard and presenter control) </source>
        <translation> Tasti (Impostazioni: tastiera e presenter) </translation>
    </message>
    <message>
        <source>Space, Enter, Page Down, Right: the Start button
B or . : Stop        E: Emergency Stop        R: Resume
1 to 6: single arrows        M: music on/off
F11: full screen on/off        Escape: leave full screen</source>
        <translation>Spazio, Invio, Pag giù, Destra: il pulsante Avvio
B o . : Stop        E: Stop emergenza        R: Riprendi
1 a 6: frecce singole        M: musica sì/no
F11: schermo intero sì/no        Esc: esci da schermo intero</translation>
    </message>
</context>
<context>
    <name>AdvertWindow</name>
    <message>
        <source>Loading bitmap failed (%1).</source>
        <translation>Impossibile caricare l&apos;immagine (%1).</translation>
    </message>
</context>
<context>
    <name>AlternatingDialog</name>
    <message>
        <source>Alternating shooting (finals)</source>
        <translation>Tiro alternato (finali)</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>Alternating</source>
        <translation>Alternato</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modalità</translation>
    </message>
    <message>
        <source>Left archer or team</source>
        <translation>Arciere o squadra a sinistra</translation>
    </message>
    <message>
        <source>Right archer or team</source>
        <translation>Arciere o squadra a destra</translation>
    </message>
    <message>
        <source>Individual: time per arrow</source>
        <translation>Individuale: tempo per freccia</translation>
    </message>
    <message>
        <source>Team: time per end</source>
        <translation>Squadre: tempo per volée</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Cronometraggio</translation>
    </message>
    <message>
        <source>Time per arrow</source>
        <translation>Tempo per freccia</translation>
    </message>
    <message>
        <source>Time per end</source>
        <translation>Tempo per volée</translation>
    </message>
    <message>
        <source>Arrows per side and end</source>
        <translation>Frecce per lato e volée</translation>
    </message>
    <message>
        <source>Arrows per turn</source>
        <translation>Frecce per turno</translation>
    </message>
    <message>
        <source>Walk-up time</source>
        <translation>Tempo di preparazione</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Sinistra</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Destra</translation>
    </message>
    <message>
        <source>Starting side</source>
        <translation>Lato che inizia</translation>
    </message>
</context>
<context>
    <name>ClockControl</name>
    <message>
        <source>There is no command of the last 30 seconds to undo.</source>
        <translation>Non c&apos;è alcun comando degli ultimi 30 secondi da annullare.</translation>
    </message>
</context>
<context>
    <name>ClockProgram</name>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 non esiste</translation>
    </message>
    <message>
        <source>%1 is not a playable WAV file</source>
        <translation>%1 non è un file WAV riproducibile</translation>
    </message>
    <message>
        <source>Unable to read %1</source>
        <translation>Impossibile leggere %1</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Scarta</translation>
    </message>
    <message>
        <source>%1 shooting, %2 s left</source>
        <translation>%1 tira, restano %2 s</translation>
    </message>
    <message>
        <source>%1 %2 s</source>
        <translation>%1 %2 s</translation>
    </message>
    <message>
        <source>wave %1</source>
        <translation>turno %1</translation>
    </message>
    <message>
        <source>between rounds</source>
        <translation>tra due volée</translation>
    </message>
    <message>
        <source>preparation, %1 s left</source>
        <translation>preparazione, restano %1 s</translation>
    </message>
    <message>
        <source>single arrows, %1 s left</source>
        <translation>frecce singole, restano %1 s</translation>
    </message>
    <message>
        <source>shooting, %1 s left</source>
        <translation>tiro, restano %1 s</translation>
    </message>
    <message>
        <source>The clock did not end properly (last running at %1) and has taken up its round again: %2.</source>
        <translation>L'orologio non è stato chiuso correttamente (in funzione alle %1) e ha ripreso la sua volée: %2.</translation>
    </message>
    <message>
        <source>It stands frozen: Resume continues it.</source>
        <translation>È ferma: Riprendi la fa continuare.</translation>
    </message>
</context>
<context>
    <name>ClockSettings</name>
    <message>
        <source>%1 is too large to be a settings file: it holds more than 1 MiB. Nothing was loaded.</source>
        <translation>%1 è troppo grande per essere un file di impostazioni: contiene più di 1 MiB. Non è stato caricato nulla.</translation>
    </message>
    <message>
        <source>Some values in %1 could not be read; each of these was left at its default: %2</source>
        <translation>Alcuni valori in %1 non sono stati letti; per ciascuno resta il valore predefinito: %2</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Shooting clock for target archery.</source>
        <translation>Orologio di tiro per il tiro con l&apos;arco alla targa.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>file</translation>
    </message>
    <message>
        <source>A settings file (*.nclk) to open and apply at start-up.</source>
        <translation>Un file di impostazioni (*.nclk) da aprire e applicare all&apos;avvio.</translation>
    </message>
    <message>
        <source>[file]</source>
        <translation>[file]</translation>
    </message>
    <message>
        <source>Only one settings file can be opened; %1 were given.</source>
        <translation>Si può aprire un solo file di impostazioni; ne sono stati indicati %1.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>Provare &apos;%1 --help&apos; per maggiori informazioni.</translation>
    </message>
    <message>
        <source>Nockline is running already, but did not answer. Close it before starting it again.</source>
        <translation>Nockline è già in esecuzione, ma non risponde. Chiudilo prima di riavviarlo.</translation>
    </message>
</context>
<context>
    <name>EndCounter</name>
    <message>
        <source>Practice %1</source>
        <translation>Prova %1</translation>
    </message>
    <message>
        <source>End %1 / %2</source>
        <translation>Volée %1 / %2</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossibile scrivere su %1</translation>
    </message>
    <message>
        <source>Unable to write to %1: the file is too large to be a settings file (more than 1 MiB).</source>
        <translation>Impossibile scrivere su %1: il file è troppo grande per essere un file di impostazioni (più di 1 MiB).</translation>
    </message>
    <message>
        <source>Unable to write to %1: the settings would make the file larger than 1 MiB, too large to be a settings file.</source>
        <translation>Impossibile scrivere su %1: con queste impostazioni il file supererebbe 1 MiB, troppo grande per un file di impostazioni.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Start</source>
        <translation>Avvio</translation>
    </message>
    <message>
        <source>Get Arrows</source>
        <translation>Recupero</translation>
    </message>
    <message>
        <source>Next Turn</source>
        <translation>Successivo</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Riprendi</translation>
    </message>
    <message>
        <source>Change Wave</source>
        <translation>Cambio turno</translation>
    </message>
    <message>
        <source>Start_stop</source>
        <translation>Avvio/stop</translation>
    </message>
    <message>
        <source>1 arrow</source>
        <translation>1 freccia</translation>
    </message>
    <message>
        <source>2 arrows</source>
        <translation>2 frecce</translation>
    </message>
    <message>
        <source>3 arrows</source>
        <translation>3 frecce</translation>
    </message>
    <message>
        <source>4 arrows</source>
        <translation>4 frecce</translation>
    </message>
    <message>
        <source>5 arrows</source>
        <translation>5 frecce</translation>
    </message>
    <message>
        <source>6 arrows</source>
        <translation>6 frecce</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Schermo intero</translation>
    </message>
    <message>
        <source>Reset Round</source>
        <translation>Azzera volée</translation>
    </message>
    <message>
        <source>Reset Wave</source>
        <translation>Azzera turno</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Reorder Wave Right</source>
        <translation>Ruota i turni a destra</translation>
    </message>
    <message>
        <source>Reorder Wave Left</source>
        <translation>Ruota i turni a sinistra</translation>
    </message>
    <message>
        <source>Start/stop music</source>
        <translation>Avvia/ferma musica</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Stop Single Arrows</source>
        <translation>Ferma frecce singole</translation>
    </message>
    <message>
        <source>Single Arrows</source>
        <translation>Frecce singole</translation>
    </message>
    <message>
        <source>Emergency Stop</source>
        <translation>Stop emergenza</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Riprendi</translation>
    </message>
    <message>
        <source>Event log</source>
        <translation>Registro eventi</translation>
    </message>
    <message>
        <source>Next end</source>
        <translation>Volée successiva</translation>
    </message>
    <message>
        <source>Previous end</source>
        <translation>Volée precedente</translation>
    </message>
    <message>
        <source>Reset end count</source>
        <translation>Azzera il contatore delle volée</translation>
    </message>
    <message>
        <source>Ends</source>
        <translation>Volée</translation>
    </message>
    <message>
        <source>The event log&apos;s folder could not be opened: %1</source>
        <translation>Impossibile aprire la cartella del registro eventi: %1</translation>
    </message>
    <message>
        <source>A period is running. Close the clock anyway?</source>
        <translation>Un periodo è in corso. Chiudere comunque l&apos;orologio?</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>File recenti</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annulla l&apos;ultimo comando</translation>
    </message>
</context>
<context>
    <name>NocklineApplication</name>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Si è verificato un errore sconosciuto.</translation>
    </message>
</context>
<context>
    <name>NoticeBar</name>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The sound output %1 is open again.</source>
        <translation>L&apos;uscita audio %1 è di nuovo aperta.</translation>
    </message>
    <message>
        <source>The sound output was lost; the signals sound again as soon as it is back.</source>
        <translation>L&apos;uscita audio è stata persa; i segnali suoneranno di nuovo appena torna.</translation>
    </message>
    <message>
        <source>No sound output can be opened; the signals sound as soon as one can.</source>
        <translation>Non è possibile aprire nessuna uscita audio; i segnali suoneranno appena possibile.</translation>
    </message>
</context>
<context>
    <name>QtMediaPlayer</name>
    <message>
        <source>File not found</source>
        <translation>File non trovato</translation>
    </message>
    <message>
        <source>Cannot play %1: %2</source>
        <translation>Impossibile riprodurre %1: %2</translation>
    </message>
</context>
<context>
    <name>RemoteCommands</name>
    <message>
        <source>The command failed</source>
        <translation>Il comando non è riuscito</translation>
    </message>
</context>
<context>
    <name>RemoteDescriptionDialog</name>
    <message>
        <source>Connect a phone</source>
        <translation>Collega un telefono</translation>
    </message>
    <message>
        <source>The remote control is switched off.</source>
        <translation>Il telecomando è disattivato.</translation>
    </message>
    <message>
        <source>Or open %1 and enter the password:</source>
        <translation>Oppure apri %1 e inserisci la password:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Mostra password</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefono</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Indirizzo</translation>
    </message>
    <message>
        <source>Last seen</source>
        <translation>Visto</translation>
    </message>
    <message>
        <source>Disconnect all phones</source>
        <translation>Disconnetti tutti i telefoni</translation>
    </message>
    <message>
        <source>Paired phones: none</source>
        <translation>Telefoni associati: nessuno</translation>
    </message>
    <message>
        <source>Paired phones: %1</source>
        <translation>Telefoni associati: %1</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>connesso</translation>
    </message>
    <message>
        <source>Scan with the phone&apos;s camera: the code pairs one phone, within 5 minutes.</source>
        <translation>Inquadra con la fotocamera del telefono: il codice associa un telefono, entro 5 minuti.</translation>
    </message>
    <message>
        <source>This code has been used or has expired. Open this window again for a new one.</source>
        <translation>Questo codice è stato usato o è scaduto. Riapri questa finestra per averne uno nuovo.</translation>
    </message>
    <message>
        <source>Remote Control for Nockline FMX</source>
        <translation>Telecomando di Nockline FMX</translation>
    </message>
    <message>
        <source>Nockline FMX can be run from phones on the same network. Set &quot;Enable Remote Control&quot; in Setup. Each start of the program makes a new random password; for a tournament you can set your own in Setup or in a settings file. Changing the password or switching the remote control off disconnects every phone.</source>
        <translation>Nockline FMX può essere comandato da telefoni sulla stessa rete. Attiva «Attiva telecomando» nelle Impostazioni. A ogni avvio il programma crea una nuova password casuale; per una gara puoi impostarne una tua nelle Impostazioni o in un file di impostazioni. Cambiare la password o disattivare il telecomando scollega tutti i telefoni.</translation>
    </message>
    <message>
        <source>The remote control is a web page served by this clock: there is no app to download. Scan the code on the right with the phone&apos;s camera, or open the address in the phone&apos;s browser, enter the password and press &quot;Connect&quot;. Phone and clock must be on the same network; no Internet connection is needed.</source>
        <translation>Il telecomando è una pagina web servita da questo orologio: non c&apos;è nessuna app da scaricare. Inquadra il codice a destra con la fotocamera del telefono, oppure apri l&apos;indirizzo nel browser del telefono, inserisci la password e premi «Connetti». Telefono e orologio devono essere sulla stessa rete; non serve una connessione a Internet.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Follower displays</source>
        <translation>Display secondari</translation>
    </message>
    <message>
        <source>Any screen with a browser can show this clock: a TV, a tablet, a small computer in kiosk mode. Scan the code with it, or open %1 in its browser. A display only reads: it needs no password and cannot control the clock.</source>
        <translation>Qualsiasi schermo con un browser può mostrare questo orologio: un televisore, un tablet, un piccolo computer in modalità kiosk. Scansionate il codice con esso o aprite %1 nel suo browser. Un display legge soltanto: non serve una password e non può comandare l’orologio.</translation>
    </message>
    <message>
        <source>en</source>
        <comment>language code of the phone pictures</comment>
        <extracomment>The code of this language (de, en, es, fr, it, nl): the window shows the phone page&apos;s pictures taken in it.</extracomment>
        <translation>it</translation>
    </message>
</context>
<context>
    <name>RemoteHttpFront</name>
    <message>
        <source>No free port from %1 to %2: %3</source>
        <translation>Nessuna porta libera da %1 a %2: %3</translation>
    </message>
    <message>
        <source>No extension was agreed</source>
        <translation>Nessuna estensione è stata concordata</translation>
    </message>
    <message>
        <source>Frames from a remote must be masked</source>
        <translation>I frame di un telecomando devono essere mascherati</translation>
    </message>
    <message>
        <source>Not a valid WebSocket frame</source>
        <translation>Frame WebSocket non valido</translation>
    </message>
    <message>
        <source>message too large</source>
        <translation>messaggio troppo grande</translation>
    </message>
    <message>
        <source>Only text messages are understood</source>
        <translation>Sono compresi solo messaggi di testo</translation>
    </message>
    <message>
        <source>Text messages must be UTF-8</source>
        <translation>I messaggi di testo devono essere UTF-8</translation>
    </message>
</context>
<context>
    <name>RemotePairingStore</name>
    <message>
        <source>other users can read or change it</source>
        <translation>altri utenti possono leggerlo o modificarlo</translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation>non può essere letto (%1)</translation>
    </message>
    <message>
        <source>The phones&apos; pairings were not restored from %1: %2. Phones paired before must pair again, with the password shown in Setup.</source>
        <translation>Le associazioni dei telefoni non sono state ripristinate da %1: %2. I telefoni associati prima devono associarsi di nuovo, con la password mostrata in Impostazioni.</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>il file è vuoto</translation>
    </message>
    <message>
        <source>it is not a Nockline pairings file</source>
        <translation>non è un file di associazioni di Nockline</translation>
    </message>
    <message>
        <source>the file is damaged or cut short</source>
        <translation>il file è danneggiato o troncato</translation>
    </message>
    <message>
        <source>it was written by a newer version of Nockline</source>
        <translation>è stato scritto da una versione più recente di Nockline</translation>
    </message>
    <message>
        <source>its folder %1 cannot be made the user&apos;s own</source>
        <translation>la sua cartella %1 non può essere riservata all&apos;utente</translation>
    </message>
</context>
<context>
    <name>RemoteServer</name>
    <message>
        <source>The remote control cannot listen on the network: %1</source>
        <translation>Il telecomando non può ascoltare sulla rete: %1</translation>
    </message>
    <message>
        <source>Remote control switched off</source>
        <translation>Telecomando disattivato</translation>
    </message>
    <message>
        <source>The clock has ended the pairing</source>
        <translation>L&apos;orologio ha terminato l&apos;associazione</translation>
    </message>
    <message>
        <source>The phones&apos; pairings cannot be kept in %1: %2. After a restart, phones must pair again.</source>
        <translation>Le associazioni dei telefoni non possono essere conservate in %1: %2. Dopo un riavvio, i telefoni dovranno associarsi di nuovo.</translation>
    </message>
    <message>
        <source>The clock is closing</source>
        <translation>L&apos;orologio si sta chiudendo</translation>
    </message>
</context>
<context>
    <name>RemoteService</name>
    <message>
        <source>Not paired in time</source>
        <translation>Non associato in tempo</translation>
    </message>
    <message>
        <source>Too many messages</source>
        <translation>Troppi messaggi</translation>
    </message>
    <message>
        <source>Unpaired</source>
        <translation>Dissociato</translation>
    </message>
    <message>
        <source>The clock has ended the pairing</source>
        <translation>L&apos;orologio ha terminato l&apos;associazione</translation>
    </message>
    <message>
        <source>The pairing has ended</source>
        <translation>L&apos;associazione è terminata</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Chiuso</translation>
    </message>
    <message>
        <source>A display only reads</source>
        <translation>Un display legge soltanto</translation>
    </message>
    <message>
        <source>Follower displays switched off</source>
        <translation>Display secondari disattivati</translation>
    </message>
</context>
<context>
    <name>RoundJournal</name>
    <message>
        <source>The round cannot be kept for a restart (%1): should the clock end unexpectedly, it starts afresh.</source>
        <translation>La volée non può essere conservata per un riavvio (%1): se l'orologio si chiude inaspettatamente, riparte da capo.</translation>
    </message>
    <message>
        <source>The round of the last run could not be restored from %1: %2.</source>
        <translation>La volée dell'ultima esecuzione non è stata ripristinata da %1: %2.</translation>
    </message>
</context>
<context>
    <name>RoundPreset</name>
    <message>
        <source>Individual, 3 arrows (2 min)</source>
        <translation>Individuale, 3 frecce (2 min)</translation>
    </message>
    <message>
        <source>Individual, 6 arrows (4 min)</source>
        <translation>Individuale, 6 frecce (4 min)</translation>
    </message>
    <message>
        <source>Team, 6 arrows (2 min)</source>
        <translation>Squadre, 6 frecce (2 min)</translation>
    </message>
    <message>
        <source>Mixed team, 4 arrows (80 s)</source>
        <translation>Mixed team, 4 frecce (80 s)</translation>
    </message>
    <message>
        <source>Individual shoot-off, 1 arrow (40 s)</source>
        <translation>Spareggio individuale, 1 freccia (40 s)</translation>
    </message>
    <message>
        <source>Team shoot-off, 3 arrows (1 min)</source>
        <translation>Spareggio a squadre, 3 frecce (1 min)</translation>
    </message>
    <message>
        <source>Mixed team shoot-off, 2 arrows (40 s)</source>
        <translation>Spareggio mixed team, 2 frecce (40 s)</translation>
    </message>
</context>
<context>
    <name>SetupDialog</name>
    <message>
        <source>System default</source>
        <translation>Predefinita</translation>
    </message>
    <message>
        <source>%1 (not connected)</source>
        <translation>%1 (non collegata)</translation>
    </message>
    <message>
        <source>Setup Veldmark NocklineFMX</source>
        <translation>Impostazioni Veldmark NocklineFMX</translation>
    </message>
    <message>
        <source>Tournament name</source>
        <translation>Nome gara</translation>
    </message>
    <message>
        <source> Waves </source>
        <translation> Turni </translation>
    </message>
    <message>
        <source>Show Waveletters</source>
        <translation>Mostra lettere turno</translation>
    </message>
    <message>
        <source>Number Waves</source>
        <translation>Numero</translation>
    </message>
    <message>
        <source>Wave texts</source>
        <translation>Turni</translation>
    </message>
    <message>
        <source>Reorder Wave text after end</source>
        <translation>Ruota turni dopo la volée</translation>
    </message>
    <message>
        <source> Timing </source>
        <translation> Tempi </translation>
    </message>
    <message>
        <source>Total Shooting time</source>
        <translation>Tempo di tiro</translation>
    </message>
    <message>
        <source>Max 240</source>
        <translation>Max 240</translation>
    </message>
    <message>
        <source>Yellow Shooting time</source>
        <translation>Tempo giallo</translation>
    </message>
    <message>
        <source>Red Prepare time</source>
        <translation>Tempo rosso</translation>
    </message>
    <message>
        <source>One Arrow time</source>
        <translation>Tempo a freccia</translation>
    </message>
    <message>
        <source>Round type</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personal.</translation>
    </message>
    <message>
        <source> Remote Control </source>
        <translation> Telecomando </translation>
    </message>
    <message>
        <source>Enable Remote Control</source>
        <translation>Attiva telecomando</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Mostra password</translation>
    </message>
    <message>
        <source>Remote Control for Nockline FMX</source>
        <translation>Telecomando di Nockline FMX</translation>
    </message>
    <message>
        <source> Adverts </source>
        <translation> Pubblicità </translation>
    </message>
    <message>
        <source>Enable Advertisments</source>
        <translation>Mostra pubblicità</translation>
    </message>
    <message>
        <source>Path to advert library</source>
        <translation>Cartella pubblicità</translation>
    </message>
    <message>
        <source> Music </source>
        <translation> Musica </translation>
    </message>
    <message>
        <source>Enable Music</source>
        <translation>Attiva musica</translation>
    </message>
    <message>
        <source>Path to music library</source>
        <translation>Cartella musica</translation>
    </message>
    <message>
        <source>Signals on</source>
        <translation>Segnali su</translation>
    </message>
    <message>
        <source>Sound output of the signals</source>
        <translation>Uscita audio dei segnali</translation>
    </message>
    <message>
        <source>Test signal</source>
        <translation>Prova</translation>
    </message>
    <message>
        <source>Load Settings</source>
        <translation>Carica</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Save Settings as</source>
        <translation>Salva con nome</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Automatica</translation>
    </message>
    <message>
        <source>Load NocklineFMX configuration</source>
        <translation>Carica configurazione NocklineFMX</translation>
    </message>
    <message>
        <source>Nockline FMX files (.nclk)</source>
        <translation>File Nockline FMX (.nclk)</translation>
    </message>
    <message>
        <source>Alternating...</source>
        <translation>Alternato...</translation>
    </message>
    <message>
        <source> Ends </source>
        <translation> Volée </translation>
    </message>
    <message>
        <source>Count ends</source>
        <translation>Conta le volée</translation>
    </message>
    <message>
        <source>Practice ends</source>
        <translation>Volée di prova</translation>
    </message>
    <message>
        <source>Scoring ends</source>
        <translation>Volée valide</translation>
    </message>
    <message>
        <source>Keyboard and presenter control</source>
        <translation>Tastiera e presenter</translation>
    </message>
    <message>
        <source>Space, Enter, Page Down, Right: Start. B, &apos;.&apos;: Stop. E: Emergency Stop. R: Resume. 1-6: single arrows. M: music. F11, Escape: full screen.</source>
        <translation>Spazio, Invio, Pag giù, Destra: Avvio. B, &apos;.&apos;: Stop. E: Stop emergenza. R: Riprendi. 1-6: frecce singole. M: musica. F11, Esc: schermo intero.</translation>
    </message>
    <message>
        <source>Displays</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Follower displays: any browser on the network can show the clock at /display</source>
        <translation>Display secondari: qualsiasi browser della rete può mostrare l’orologio su /display</translation>
    </message>
</context>
<context>
    <name>StrictInt</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; non è un numero intero valido</translation>
    </message>
</context>
</TS>
