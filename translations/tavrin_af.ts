<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="af">
<context>
    <name>Tavrin</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Signed out</source>
        <translation>Afgemeld</translation>
    </message>
    <message>
        <source>You are signed out, but your sign-in could not be deleted from this computer yet. Tavrin keeps trying by itself; you need to do nothing. If you see this often, tell whoever looks after this computer.</source>
        <translation>U is afgemeld, maar u aanmelding kon nog nie van hierdie rekenaar verwyder word nie. Tavrin hou self aan probeer; u hoef niks te doen nie. As u dit dikwels sien, laat weet die persoon wat na hierdie rekenaar omsien.</translation>
    </message>
    <message>
        <source>Please ask whoever set up this terminal to finish setting it up</source>
        <translation>Vra asseblief die persoon wat hierdie terminaal opgestel het om dit klaar op te stel</translation>
    </message>
    <message>
        <source>Please ask whoever set up this terminal to correct its settings</source>
        <translation>Vra asseblief die persoon wat hierdie terminaal opgestel het om die instellings reg te stel</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Verlaat</translation>
    </message>
    <message>
        <source>That is usually your shop&apos;s administrator. Tavrin cannot start until it knows which backend to sign in to; what they need is below.</source>
        <translation>Dit is gewoonlik u winkel se administrateur. Tavrin kan nie begin voordat dit weet by watter bediener om aan te meld nie; wat hulle nodig het, staan hieronder.</translation>
    </message>
    <message>
        <source>For the administrator: no backend is set for this terminal. Add this line to %1, with your shop&apos;s backend:</source>
        <translation>Vir die administrateur: geen bediener (backend) is vir hierdie terminaal ingestel nie. Voeg hierdie reël by %1, met u winkel se bediener:</translation>
    </message>
    <message>
        <source>For the local demo backend (the tavrin-devbackend package), the line is:</source>
        <translation>Vir die plaaslike demonstrasiebediener (die pakket tavrin-devbackend) is die reël:</translation>
    </message>
    <message>
        <source>Then start Tavrin again.</source>
        <translation>Begin dan Tavrin weer.</translation>
    </message>
    <message>
        <source>That is usually your shop&apos;s administrator. Tavrin cannot start with its settings as they are; what they need is below.</source>
        <translation>Dit is gewoonlik u winkel se administrateur. Tavrin kan nie met die huidige instellings begin nie; wat hulle nodig het, staan hieronder.</translation>
    </message>
    <message>
        <source>For the administrator: Tavrin refuses the backend it was given.</source>
        <translation>Vir die administrateur: Tavrin weier die bediener wat daarvoor opgegee is.</translation>
    </message>
    <message>
        <source>For the administrator: Tavrin refuses line %1 of %2:</source>
        <translation>Vir die administrateur: Tavrin weier reël %1 van %2:</translation>
    </message>
    <message>
        <source>For the administrator: Tavrin refuses %1.</source>
        <translation>Vir die administrateur: Tavrin weier %1.</translation>
    </message>
    <message>
        <source>Correct the line or remove it, then start Tavrin again.</source>
        <translation>Stel die reël reg of verwyder dit, en begin dan Tavrin weer.</translation>
    </message>
    <message>
        <source>Correct it, then start Tavrin again.</source>
        <translation>Stel dit reg, en begin dan Tavrin weer.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Onbekende fout</translation>
    </message>
    <message>
        <source>user not found</source>
        <translation>gebruiker nie gevind nie</translation>
    </message>
    <message>
        <source>program not found</source>
        <translation>program nie gevind nie</translation>
    </message>
    <message>
        <source>Failed to save customer</source>
        <translation>Kon nie die klant stoor nie</translation>
    </message>
    <message>
        <source>Please select an event on the menu.</source>
        <translation>Kies asseblief ’n geleentheid in die kieslys.</translation>
    </message>
    <message>
        <source>Failed to verify event code.</source>
        <translation>Kon nie die kaartjiekode kontroleer nie.</translation>
    </message>
    <message>
        <source>Failed to load Events</source>
        <translation>Kon nie geleenthede laai nie</translation>
    </message>
    <message>
        <source>Failed to load programs</source>
        <translation>Kon nie programme laai nie</translation>
    </message>
    <message>
        <source>Please select program on the menu.</source>
        <translation>Kies asseblief ’n program in die kieslys.</translation>
    </message>
    <message>
        <source>Failed to capture customer points.</source>
        <translation>Kon nie die klant se punte aanteken nie.</translation>
    </message>
    <message>
        <source>Error, please restart app.</source>
        <translation>Fout, begin asseblief Tavrin weer.</translation>
    </message>
    <message>
        <source>Your session has ended. Please sign in again.</source>
        <translation>U sessie het verval. Meld asseblief weer aan.</translation>
    </message>
    <message>
        <source>Network module unavailable</source>
        <translation>Netwerkmodule nie beskikbaar nie</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 minuut</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minute</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 sekonde</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 sekondes</translation>
    </message>
    <message>
        <source>The backend did not answer within %1.</source>
        <translation>Die bediener het nie binne %1 geantwoord nie.</translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation>Verbinding geweier</translation>
    </message>
    <message>
        <source>Connection closed by the server</source>
        <translation>Verbinding deur die bediener gesluit</translation>
    </message>
    <message>
        <source>Server not found: %1</source>
        <translation>Bediener nie gevind nie: %1</translation>
    </message>
    <message>
        <source>Connection timed out</source>
        <translation>Verbinding het uitgetel</translation>
    </message>
    <message>
        <source>The backend stopped answering for %1.</source>
        <translation>Die bediener het %1 lank nie geantwoord nie.</translation>
    </message>
    <message>
        <source>Network unavailable</source>
        <translation>Netwerk nie beskikbaar nie</translation>
    </message>
    <message>
        <source>Request failed</source>
        <translation>Versoek het misluk</translation>
    </message>
    <message>
        <source>Media module unavailable</source>
        <translation>Mediamodule nie beskikbaar nie</translation>
    </message>
    <message>
        <source>%1 was disconnected</source>
        <translation>%1 is ontkoppel</translation>
    </message>
    <message>
        <source>QR scanner</source>
        <translation>QR-skandeerder</translation>
    </message>
    <message>
        <source>No camera found</source>
        <translation>Geen kamera gevind nie</translation>
    </message>
    <message>
        <source>Camera unavailable</source>
        <translation>Kamera nie beskikbaar nie</translation>
    </message>
    <message>
        <source>Camera unavailable: %1</source>
        <translation>Kamera nie beskikbaar nie: %1</translation>
    </message>
    <message>
        <source>Starting camera…</source>
        <translation>Kamera word aangeskakel…</translation>
    </message>
    <message>
        <source>About Us</source>
        <extracomment>Heading and top bar title of the about screen</extracomment>
        <translation>Oor ons</translation>
    </message>
    <message>
        <source>We connect great products and services with the masses, bringing a sense of nostalgia and appreciation for great service.</source>
        <translation>Ons bring uitstekende produkte en dienste na die breë publiek, met ’n gevoel van nostalgie en waardering vir goeie diens.</translation>
    </message>
    <message>
        <source>Our simple rewards system helps businesses celebrate their loyal customers, enhancing the shopping experience and encouraging lasting connections.</source>
        <translation>Ons eenvoudige stelsel van belonings help sakeondernemings om hul lojale klante te vier; dit maak inkopies aangenamer en bou blywende verhoudings.</translation>
    </message>
    <message>
        <source>Rate Us on App Store</source>
        <extracomment>Button on the about screen: opens the terminal&apos;s page in the desktop&apos;s software centre</extracomment>
        <translation>Beoordeel ons in die App Store</translation>
    </message>
    <message>
        <source>Backend: %1</source>
        <extracomment>Small line at the foot of the about screen; %1 is the server address this terminal uses</extracomment>
        <translation>Bediener: %1</translation>
    </message>
    <message>
        <source>Please enter customer card number:</source>
        <translation>Voer asseblief die klant se kaartnommer in:</translation>
    </message>
    <message>
        <source>Card Number</source>
        <extracomment>Label of the field for a loyalty card&apos;s number
----------
Tile on the loyalty home: opens the screen where a customer&apos;s card number is typed</extracomment>
        <translation>Kaartnommer</translation>
    </message>
    <message>
        <source>Please enter a valid 16-digit card number</source>
        <translation>Voer asseblief ’n geldige kaartnommer van 16 syfers in</translation>
    </message>
    <message>
        <source>Capture Card Number</source>
        <extracomment>Top bar title of the screen where a card number is typed to load a stamp</extracomment>
        <translation>Voer kaartnommer in</translation>
    </message>
    <message>
        <source>Please enter customer phone number:</source>
        <translation>Voer asseblief die klant se foonnommer in:</translation>
    </message>
    <message>
        <source>Capture Phone Number</source>
        <extracomment>Top bar title of the screen where a phone number is typed to load a stamp</extracomment>
        <translation>Voer foonnommer in</translation>
    </message>
    <message>
        <source>Scan Barcode | QR Code</source>
        <extracomment>Top bar title of the camera scan screens: a barcode or a QR code is read</extracomment>
        <translation>Skandeer strepieskode | QR-kode</translation>
    </message>
    <message>
        <source>Event Code</source>
        <extracomment>Label of the field for a ticket&apos;s code</extracomment>
        <translation>Kaartjiekode</translation>
    </message>
    <message>
        <source>Please enter a code.</source>
        <translation>Voer asseblief ’n kode in.</translation>
    </message>
    <message>
        <source>Capture Code</source>
        <extracomment>Top bar title of the screen where a ticket&apos;s code is typed to check it</extracomment>
        <translation>Voer kode in</translation>
    </message>
    <message>
        <source>🎟 Event Ticket Scanner</source>
        <extracomment>Tile on the home screen: opens the door&apos;s ticket checking</extracomment>
        <translation>🎟 Kaartjieskandeerder</translation>
    </message>
    <message>
        <source>🎁 Loyalty Program Scanner</source>
        <extracomment>Tile on the home screen: opens the loyalty stamps</extracomment>
        <translation>🎁 Lojaliteitsprogram</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>Tile on the home screen and the settings screen&apos;s title (a noun)
----------
Drawer entry: opens the settings screen</extracomment>
        <translation>Instellings</translation>
    </message>
    <message>
        <source>Let’s get started with your journey!</source>
        <translation>Kom ons begin!</translation>
    </message>
    <message>
        <source>Home</source>
        <extracomment>Top bar title of the home screens (a noun: the starting screen)
----------
Drawer entry: opens the start screen
----------
Button of the capture and registration forms: back to the start screen</extracomment>
        <translation>Tuis</translation>
    </message>
    <message>
        <source>Welcome, %1 👋</source>
        <extracomment>The home screen&apos;s greeting; %1 is the signed-in person&apos;s name</extracomment>
        <translation>Welkom, %1 👋</translation>
    </message>
    <message>
        <source>Select Event</source>
        <extracomment>Counter card of the events home, in place of the event&apos;s name: none is chosen yet</extracomment>
        <translation>Kies ’n geleentheid</translation>
    </message>
    <message>
        <source>Scans: %1</source>
        <extracomment>Counter card of the events home: the tickets let in on this terminal; %1 is the count</extracomment>
        <translation>Skanderings: %1</translation>
    </message>
    <message>
        <source>Scans</source>
        <extracomment>Accessible name of the counter card&apos;s bar-chart icon on the events home (a noun)</extracomment>
        <translation>Skanderings</translation>
    </message>
    <message>
        <source>Enter Code</source>
        <extracomment>Card button on the events home: opens the screen where a ticket&apos;s code is typed</extracomment>
        <translation>Voer kode in</translation>
    </message>
    <message>
        <source>Scan</source>
        <extracomment>Tile on a home screen (a verb): opens the camera scanner</extracomment>
        <translation>Skandeer</translation>
    </message>
    <message>
        <source>Events Home</source>
        <extracomment>Top bar title of the ticket checking&apos;s home screen</extracomment>
        <translation>Geleenthede</translation>
    </message>
    <message>
        <source>Select a Program</source>
        <extracomment>Counter card of the loyalty home, in place of the program&apos;s name: none is chosen yet</extracomment>
        <translation>Kies ’n program</translation>
    </message>
    <message>
        <source>Stamps: %1</source>
        <extracomment>Counter card of the loyalty home: the stamps loaded on this terminal; %1 is the count</extracomment>
        <translation>Stempels: %1</translation>
    </message>
    <message>
        <source>Stamps</source>
        <extracomment>Accessible name of the counter card&apos;s bar-chart icon on the loyalty home</extracomment>
        <translation>Stempels</translation>
    </message>
    <message>
        <source>Phone Number</source>
        <extracomment>Tile on the loyalty home: opens the screen where a customer&apos;s phone number is typed</extracomment>
        <translation>Foonnommer</translation>
    </message>
    <message>
        <source>Add User</source>
        <extracomment>Tile on the loyalty home: opens the form that registers a new customer</extracomment>
        <translation>Nuwe klant</translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>Title of the dialog after a refused sign-in (a noun)</extracomment>
        <translation>Fout</translation>
    </message>
    <message>
        <source>Incorrect username or password. If you&apos;ve forgotten your password, please reset it on the portal.</source>
        <translation>Verkeerde gebruikersnaam of wagwoord. As u u wagwoord vergeet het, stel dit asseblief op die portaal terug.</translation>
    </message>
    <message>
        <source>Sign-in not saved</source>
        <translation>Aanmelding nie gestoor nie</translation>
    </message>
    <message>
        <source>You are signed in and can work as usual, but your sign-in could not be saved on this computer. The next time Tavrin starts, you will need to sign in again. If you see this often, tell whoever looks after this computer.</source>
        <translation>U is aangemeld en kan soos gewoonlik werk, maar u aanmelding kon nie op hierdie rekenaar gestoor word nie. Wanneer Tavrin weer begin, sal u weer moet aanmeld. As u dit dikwels sien, laat weet die persoon wat na hierdie rekenaar omsien.</translation>
    </message>
    <message>
        <source>Logging you in...</source>
        <extracomment>Shown for a moment while a stored sign-in is checked</extracomment>
        <translation>Besig om u aan te meld…</translation>
    </message>
    <message>
        <source>Login</source>
        <extracomment>Title of the sign-in screen (its bar and its card) and the button that signs in</extracomment>
        <translation>Meld aan</translation>
    </message>
    <message>
        <source>Tavrin icon</source>
        <extracomment>Accessible name of the product&apos;s icon on the sign-in card</extracomment>
        <translation>Tavrin-ikoon</translation>
    </message>
    <message>
        <source>Your Email...</source>
        <extracomment>Placeholder of the sign-in&apos;s e-mail field</extracomment>
        <translation>U e-posadres…</translation>
    </message>
    <message>
        <source>Password</source>
        <extracomment>Placeholder of the sign-in&apos;s password field</extracomment>
        <translation>Wagwoord</translation>
    </message>
    <message>
        <source>Onboard Customer</source>
        <extracomment>Top bar title of the form that registers a new customer in the loyalty program</extracomment>
        <translation>Registreer klant</translation>
    </message>
    <message>
        <source>Customer Name</source>
        <translation>Klant se naam</translation>
    </message>
    <message>
        <source>Email (Optional)</source>
        <translation>E-pos (opsioneel)</translation>
    </message>
    <message>
        <source>Opt-in for Marketing</source>
        <extracomment>Switch on the new customer&apos;s form: the customer agrees to receive marketing</extracomment>
        <translation>Stem in tot bemarking</translation>
    </message>
    <message>
        <source>Enter all required fields!</source>
        <translation>Vul al die verpligte velde in!</translation>
    </message>
    <message>
        <source>Customer successfully onboarded!</source>
        <translation>Klant suksesvol geregistreer!</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <extracomment>Notice after the backend refused a new customer; %1 is its reason, as it sends it</extracomment>
        <translation>Fout: %1</translation>
    </message>
    <message>
        <source>GET STARTED</source>
        <extracomment>The introduction screen&apos;s one button, in capitals: leads to the sign-in</extracomment>
        <translation>BEGIN</translation>
    </message>
    <message>
        <source>selected</source>
        <extracomment>Read out after a program&apos;s or event&apos;s name in the settings lists: the terminal&apos;s choice</extracomment>
        <translation>gekies</translation>
    </message>
    <message>
        <source>not selected</source>
        <extracomment>Read out after a program&apos;s or event&apos;s name in the settings lists: not the terminal&apos;s choice</extracomment>
        <translation>nie gekies nie</translation>
    </message>
    <message>
        <source>Programs</source>
        <extracomment>Heading of the settings screen&apos;s list of loyalty programs, and the list&apos;s accessible name</extracomment>
        <translation>Programme</translation>
    </message>
    <message>
        <source>Events</source>
        <extracomment>Heading of the settings screen&apos;s list of events, and the list&apos;s accessible name</extracomment>
        <translation>Geleenthede</translation>
    </message>
    <message>
        <source>Program list error</source>
        <extracomment>Accessible name of the line that tells why the programs could not be loaded</extracomment>
        <translation>Fout in programlys</translation>
    </message>
    <message>
        <source>Event list error</source>
        <extracomment>Accessible name of the line that tells why the events could not be loaded</extracomment>
        <translation>Fout in geleentheidslys</translation>
    </message>
    <message>
        <source>Dialog</source>
        <extracomment>Accessible name of a dialog that has no title</extracomment>
        <translation>Dialoog</translation>
    </message>
    <message>
        <source>Error!</source>
        <extracomment>Title of the dialog that reports a failed request</extracomment>
        <translation>Fout!</translation>
    </message>
    <message>
        <source>%1 / %2 points</source>
        <extracomment>A customer&apos;s points against the program&apos;s goal: %1 the balance, %2 the goal</extracomment>
        <translation>%1 / %2 punte</translation>
    </message>
    <message>
        <source>Points Captured!</source>
        <extracomment>Title of the dialog after a stamp was given, while the goal is not reached yet</extracomment>
        <translation>Punte aangeteken!</translation>
    </message>
    <message>
        <source>Customer points successfully saved.</source>
        <translation>Klant se punte suksesvol gestoor.</translation>
    </message>
    <message>
        <source>Progress towards the goal</source>
        <translation>Vordering na die doelwit</translation>
    </message>
    <message>
        <source>%1 %</source>
        <extracomment>How far the customer is towards the goal, read out by a screen reader: %1 the percentage</extracomment>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Success animation</source>
        <translation>Suksesanimasie</translation>
    </message>
    <message>
        <source>Goal Reached!</source>
        <extracomment>Title of the dialog after the stamp that completes the customer&apos;s goal</extracomment>
        <translation>Doelwit bereik!</translation>
    </message>
    <message>
        <source>Congratulations! Customer has reached their goal!</source>
        <translation>Baie geluk! Die klant het die doelwit bereik!</translation>
    </message>
    <message>
        <source>Scan Code</source>
        <extracomment>Caption above the scanner&apos;s buttons on the scan screens</extracomment>
        <translation>Skandeer kode</translation>
    </message>
    <message>
        <source>loading</source>
        <extracomment>Flash or camera button while the camera has not reported its state yet</extracomment>
        <translation>laai tans</translation>
    </message>
    <message>
        <source>pause</source>
        <extracomment>Button: pauses the scanner&apos;s camera</extracomment>
        <translation>pouseer</translation>
    </message>
    <message>
        <source>resume</source>
        <extracomment>Button: resumes the paused scanner&apos;s camera</extracomment>
        <translation>hervat</translation>
    </message>
    <message>
        <source>Flash: true</source>
        <extracomment>Flash button: the camera&apos;s flash is on</extracomment>
        <translation>Flits: aan</translation>
    </message>
    <message>
        <source>Flash: false</source>
        <extracomment>Flash button: the camera&apos;s flash is off</extracomment>
        <translation>Flits: af</translation>
    </message>
    <message>
        <source>Camera facing front</source>
        <extracomment>Camera button: the scanner uses the camera on the screen&apos;s side</extracomment>
        <translation>Kamera: voor</translation>
    </message>
    <message>
        <source>Camera facing back</source>
        <extracomment>Camera button: the scanner uses the camera on the back of the device</extracomment>
        <translation>Kamera: agter</translation>
    </message>
    <message>
        <source>Error animation</source>
        <translation>Foutanimasie</translation>
    </message>
    <message>
        <source>Ticket Valid</source>
        <extracomment>Title of the verdict on a scanned ticket that lets the holder in</extracomment>
        <translation>Kaartjie geldig</translation>
    </message>
    <message>
        <source>Ticket Invalid</source>
        <extracomment>Title of the verdict on a scanned ticket that is refused</extracomment>
        <translation>Kaartjie ongeldig</translation>
    </message>
    <message>
        <source>The ticket is valid!</source>
        <translation>Die kaartjie is geldig!</translation>
    </message>
    <message>
        <source>This ticket is not recognized. Please try again.</source>
        <translation>Hierdie kaartjie word nie herken nie. Probeer asseblief weer.</translation>
    </message>
    <message>
        <source>Valid Ticket! Access Granted.</source>
        <translation>Geldige kaartjie! Toegang verleen.</translation>
    </message>
    <message>
        <source>Invalid Ticket! Access Denied.</source>
        <translation>Ongeldige kaartjie! Toegang geweier.</translation>
    </message>
    <message>
        <source>Choose country</source>
        <extracomment>Name of the phone field&apos;s country picker for assistive technology</extracomment>
        <translation>Kies land</translation>
    </message>
    <message>
        <source>Search country</source>
        <extracomment>Prompt in the country picker&apos;s search box: type a country&apos;s name or dial code</extracomment>
        <translation>Soek land</translation>
    </message>
    <message>
        <source>Countries</source>
        <translation>Lande</translation>
    </message>
    <message>
        <source>Logout</source>
        <extracomment>Drawer entry: signs the staff member out</extracomment>
        <translation>Meld af</translation>
    </message>
    <message>
        <source>Navigation menu</source>
        <translation>Navigasiekieslys</translation>
    </message>
    <message>
        <source>Close navigation menu</source>
        <translation>Sluit navigasiekieslys</translation>
    </message>
    <message>
        <source>User: %1</source>
        <extracomment>The drawer&apos;s line naming the signed-in staff member; %1 is the name</extracomment>
        <translation>Gebruiker: %1</translation>
    </message>
    <message>
        <source>Loyalty Loader</source>
        <extracomment>Drawer entry: opens the screen that gives loyalty stamps to customers</extracomment>
        <translation>Lojaliteitsprogram</translation>
    </message>
    <message>
        <source>Ticket Scanner</source>
        <extracomment>Drawer entry: opens the screen that checks event tickets at the door</extracomment>
        <translation>Kaartjieskandeerder</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>Drawer entry: opens the screen about the program and the company</extracomment>
        <translation>Oor ons</translation>
    </message>
    <message>
        <source>Loading</source>
        <extracomment>Accessible name of a spinner while a request runs</extracomment>
        <translation>Laai tans</translation>
    </message>
    <message>
        <source>Submit</source>
        <extracomment>The button that sends a form</extracomment>
        <translation>Dien in</translation>
    </message>
    <message>
        <source>Invalid Mobile Number</source>
        <translation>Ongeldige foonnommer</translation>
    </message>
    <message>
        <source>Country: %1, +%2</source>
        <extracomment>Accessible name of the phone field&apos;s country button: %1 the country&apos;s name, %2 its calling code</extracomment>
        <translation>Land: %1, +%2</translation>
    </message>
    <message>
        <source>Open navigation menu</source>
        <translation>Open navigasiekieslys</translation>
    </message>
    <message>
        <source>Menu</source>
        <extracomment>Tooltip of the button that opens the navigation drawer</extracomment>
        <translation>Kieslys</translation>
    </message>
    <message>
        <source>Failed to log in</source>
        <translation>Kon nie aanmeld nie</translation>
    </message>
    <message>
        <source>Failed to verify code</source>
        <translation>Kon nie die kode kontroleer nie</translation>
    </message>
    <message>
        <source>Failed to fetch events</source>
        <translation>Kon nie geleenthede haal nie</translation>
    </message>
    <message>
        <source>Failed to fetch programs</source>
        <translation>Kon nie programme haal nie</translation>
    </message>
    <message>
        <source>Failed to load points</source>
        <translation>Kon nie punte laai nie</translation>
    </message>
    <message>
        <source>Camera facing %1</source>
        <extracomment>Camera button: %1 is the camera&apos;s own name, as the device gives it</extracomment>
        <translation>Kamera: %1</translation>
    </message>
</context>
</TS>
