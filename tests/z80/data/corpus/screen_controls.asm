; Ein kleiner Monitor ab 0000h: die Steuerzeichen 00h..1Fh einer
; Bildschirmausgabe ueber eine Tabelle von Abstaenden zu einer Basis.
        ORG 0000h
        JP start
        DEFS 5
        JP conout
        DEFS 0100h-$
start:  LD SP,1A00h
st1:    IN A,(4)
        OR A
        JP P,st1
        AND 7Fh
        CALL conout
        JR st1
conout: PUSH HL
        PUSH DE
        CP 20h
        JR NC,print
        LD HL,ctltab
        LD E,A
        LD D,0
        ADD HL,DE
        LD E,(HL)
        LD HL,ctlbase
        ADD HL,DE
        LD DE,ctlend
        PUSH DE
        JP (HL)
print:  LD HL,(cursor)
        LD (HL),A
        INC HL
        LD (cursor),HL
ctlend: POP DE
        POP HL
        RET
ctltab: DEFB c_none-ctlbase, c_none-ctlbase, c_none-ctlbase, c_none-ctlbase
        DEFB c_none-ctlbase, c_none-ctlbase, c_none-ctlbase, c_bell-ctlbase
        DEFB c_left-ctlbase, c_right-ctlbase, c_down-ctlbase, c_up-ctlbase
        DEFB c_home-ctlbase, c_cr-ctlbase, c_none-ctlbase, c_none-ctlbase
ctlbase:
c_none: RET
c_bell: LD A,7
        OUT (5),A
        RET
c_left: LD HL,(cursor)
        DEC HL
        LD (cursor),HL
        RET
c_right:
        LD HL,(cursor)
        INC HL
        LD (cursor),HL
        RET
c_down: LD HL,(cursor)
        LD DE,64
        ADD HL,DE
        LD (cursor),HL
        RET
c_up:   LD HL,(cursor)
        LD DE,-64
        ADD HL,DE
        LD (cursor),HL
        RET
c_home: LD HL,1000h
        LD (cursor),HL
        RET
c_cr:   LD HL,(cursor)
        LD A,L
        AND 0C0h
        LD L,A
        LD (cursor),HL
        RET
cursor: DEFW 1000h
        END
